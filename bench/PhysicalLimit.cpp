// The physical limit of installing a payload: inflate every entry, take its CRC-32 and write it,
// nothing else. The archive is read with pread into one reused buffer and written from another
// (no mapping, no block the size of the payload: on a virtual machine page faults cost more
// than the copying). A nested ".zip" entry is written like any file, then extracted the same way
// and removed, as the installer does. No checks beyond the CRC, no folder entries, no file
// times: what no extractor can beat on the same data and disk.
// usage: zov_extract_limit PAYLOAD.zip TARGET_FOLDER   (prints milliseconds)
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr size_t blockSize = 1 << 20;
std::vector<unsigned char> inBuffer (blockSize), outBuffer (blockSize);

uint32_t le32 (const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t) p[3] << 24); }
uint16_t le16 (const unsigned char* p) { return (uint16_t) (p[0] | (p[1] << 8)); }

[[noreturn]] void die (const std::string& what)
{
    std::fprintf (stderr, "zov_extract_limit: %s\n", what.c_str());
    std::exit (1);
}

void readAt (int fd, void* into, size_t size, off_t at)
{
    if (pread (fd, into, size, at) != (ssize_t) size)
        die ("short read");
}

void writeAll (int fd, const unsigned char* p, size_t n)
{
    if (write (fd, p, n) != (ssize_t) n)
        die ("write");
}

void makeParents (const std::string& path)
{
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/')
            mkdir (path.substr (0, i).c_str(), 0755);
}

// Streams one entry from `in` at `at` into `out`; returns the CRC-32 of what came out.
uint32_t copyEntry (int in, off_t at, size_t compressed, int method, int out)
{
    uLong crc = crc32 (0, nullptr, 0);
    z_stream z {};

    if (method != 0 && inflateInit2 (&z, -MAX_WBITS) != Z_OK)
        die ("inflateInit2");

    for (size_t done = 0; done < compressed;)
    {
        auto n = std::min (blockSize, compressed - done);
        readAt (in, inBuffer.data(), n, at + (off_t) done);
        done += n;

        if (method == 0)
        {
            crc = crc32 (crc, inBuffer.data(), (uInt) n);
            writeAll (out, inBuffer.data(), n);
            continue;
        }

        z.next_in = inBuffer.data();
        z.avail_in = (uInt) n;

        do
        {
            z.next_out = outBuffer.data();
            z.avail_out = (uInt) outBuffer.size();
            auto rc = inflate (&z, Z_NO_FLUSH);

            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                die ("inflate");

            auto produced = outBuffer.size() - z.avail_out;
            crc = crc32 (crc, outBuffer.data(), (uInt) produced);
            writeAll (out, outBuffer.data(), produced);
        } while (z.avail_out == 0);
    }

    if (method != 0)
        inflateEnd (&z);

    return (uint32_t) crc;
}

void extractAll (const std::string& zipPath, const std::string& target)
{
    int in = open (zipPath.c_str(), O_RDONLY);
    struct stat st
    {
    };
    if (in < 0 || fstat (in, &st) != 0 || st.st_size < 22)
        die ("cannot read " + zipPath);

    // The end record (no archive comment) names where the directory is.
    unsigned char end[22];
    readAt (in, end, sizeof (end), st.st_size - 22);
    if (le32 (end) != 0x06054b50)
        die ("no central directory in " + zipPath);

    auto count = le16 (end + 10);
    std::vector<unsigned char> directory (le32 (end + 12));
    readAt (in, directory.data(), directory.size(), (off_t) le32 (end + 16));
    auto* entry = directory.data();

    for (int i = 0; i < count; ++i)
    {
        auto method = le16 (entry + 10);
        auto crcOnRecord = le32 (entry + 16);
        auto compressed = le32 (entry + 20);
        auto nameLength = le16 (entry + 28);
        auto local = (off_t) le32 (entry + 42);
        std::string name ((const char*) entry + 46, nameLength);
        entry += 46 + nameLength + le16 (entry + 30) + le16 (entry + 32);

        if (name.empty() || name.back() == '/' || name.back() == '\\')
            continue;

        for (auto& c : name)
            if (c == '\\')
                c = '/';

        unsigned char header[30];
        readAt (in, header, sizeof (header), local);
        auto data = local + 30 + le16 (header + 26) + le16 (header + 28);

        auto path = target + "/" + name;
        makeParents (path);
        int out = open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0)
            die ("cannot write " + path);

        auto crc = copyEntry (in, data, compressed, method, out);
        close (out);

        if (crc != crcOnRecord)
            die ("CRC mismatch in " + name);

        if (name.size() > 4 && name.compare (name.size() - 4, 4, ".zip") == 0)
        {
            extractAll (path, path.substr (0, path.rfind ('/')));
            unlink (path.c_str());
        }
    }

    close (in);
}
}

int main (int argc, char** argv)
{
    if (argc != 3)
        die ("usage: zov_extract_limit PAYLOAD.zip TARGET_FOLDER");

    auto start = std::chrono::steady_clock::now();
    mkdir (argv[2], 0755);
    extractAll (argv[1], argv[2]);
    std::printf ("%.1f\n", std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    return 0;
}
