// The physical limit of installing a payload: inflate every entry, take its CRC-32 and write it
// in large blocks, nothing else. A nested ".zip" entry is inflated into memory and its entries
// written the same way (the archive itself never touches the disk). No checks beyond the CRC,
// no folder entries, no file times: what no extractor can beat on the same data and disk.
// usage: zov_extract_limit PAYLOAD.zip TARGET_FOLDER   (prints milliseconds)
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    uint32_t le32 (const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t) p[3] << 24); }
    uint16_t le16 (const unsigned char* p) { return (uint16_t) (p[0] | (p[1] << 8)); }

    [[noreturn]] void die (const std::string& what)
    {
        std::fprintf (stderr, "zov_extract_limit: %s\n", what.c_str());
        std::exit (1);
    }

    void makeParents (const std::string& path)
    {
        for (size_t i = 1; i < path.size(); ++i)
            if (path[i] == '/')
                mkdir (path.substr (0, i).c_str(), 0755);
    }

    constexpr size_t block = 1 << 20;

    // Inflates one entry; each block goes to `sink`. Returns the CRC-32 of what came out.
    template <typename Sink>
    uint32_t inflateEntry (const unsigned char* data, size_t compressed, int method, Sink&& sink)
    {
        uLong crc = crc32 (0, nullptr, 0);

        if (method == 0)
        {
            for (size_t done = 0; done < compressed; done += block)
            {
                auto n = std::min (block, compressed - done);
                crc = crc32 (crc, data + done, (uInt) n);
                sink (data + done, n);
            }
            return (uint32_t) crc;
        }

        z_stream z {};
        if (inflateInit2 (&z, -MAX_WBITS) != Z_OK)
            die ("inflateInit2");

        std::vector<unsigned char> out (block);
        z.next_in = const_cast<unsigned char*> (data);
        z.avail_in = (uInt) compressed;
        int rc = Z_OK;

        while (rc != Z_STREAM_END)
        {
            z.next_out = out.data();
            z.avail_out = (uInt) out.size();
            rc = inflate (&z, Z_NO_FLUSH);

            if (rc != Z_OK && rc != Z_STREAM_END)
                die ("inflate");

            auto n = out.size() - z.avail_out;
            crc = crc32 (crc, out.data(), (uInt) n);
            sink (out.data(), n);
        }

        inflateEnd (&z);
        return (uint32_t) crc;
    }

    void extractAll (const unsigned char* zip, size_t size, const std::string& target)
    {
        size_t eocd = size >= 22 ? size - 22 : 0;
        while (eocd > 0 && le32 (zip + eocd) != 0x06054b50)
            --eocd;
        if (le32 (zip + eocd) != 0x06054b50)
            die ("no central directory");

        auto count = le16 (zip + eocd + 10);
        auto* entry = zip + le32 (zip + eocd + 16);

        for (int i = 0; i < count; ++i)
        {
            auto method = le16 (entry + 10);
            auto crcOnRecord = le32 (entry + 16);
            auto compressed = le32 (entry + 20);
            auto uncompressed = le32 (entry + 24);
            auto nameLength = le16 (entry + 28);
            auto extraLength = le16 (entry + 30);
            auto commentLength = le16 (entry + 32);
            auto local = zip + le32 (entry + 42);
            std::string name ((const char*) entry + 46, nameLength);
            entry += 46 + nameLength + extraLength + commentLength;

            if (name.empty() || name.back() == '/' || name.back() == '\\')
                continue;

            auto* data = local + 30 + le16 (local + 26) + le16 (local + 28);
            uint32_t crc = 0;

            if (name.size() > 4 && name.compare (name.size() - 4, 4, ".zip") == 0)
            {
                std::vector<unsigned char> nested;
                nested.reserve (uncompressed);
                crc = inflateEntry (data, compressed, method, [&] (const unsigned char* p, size_t n) { nested.insert (nested.end(), p, p + n); });
                extractAll (nested.data(), nested.size(), target);
            }
            else
            {
                for (auto& c : name)
                    if (c == '\\')
                        c = '/';

                auto path = target + "/" + name;
                makeParents (path);
                int fd = open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0)
                    die ("cannot write " + path);

                crc = inflateEntry (data, compressed, method, [&] (const unsigned char* p, size_t n)
                {
                    if (write (fd, p, n) != (ssize_t) n)
                        die ("write " + path);
                });
                close (fd);
            }

            if (crc != crcOnRecord)
                die ("CRC mismatch in " + name);
        }
    }
}

int main (int argc, char** argv)
{
    if (argc != 3)
        die ("usage: zov_extract_limit PAYLOAD.zip TARGET_FOLDER");

    auto start = std::chrono::steady_clock::now();
    int fd = open (argv[1], O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat (fd, &st) != 0)
        die (std::string ("cannot open ") + argv[1]);

    auto* zip = (const unsigned char*) mmap (nullptr, (size_t) st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (zip == MAP_FAILED)
        die ("mmap");

    mkdir (argv[2], 0755);
    extractAll (zip, (size_t) st.st_size, argv[2]);
    std::printf ("%.1f\n", std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    return 0;
}
