#include "ValueTreeFileReader.h"

#include <cstring>

namespace ZovAudio
{

namespace
{
    // The smallest encodings: a property is a one-letter name, its zero and an empty value; a
    // child is a one-letter type, its zero and two zero counts; an array element is one byte.
    constexpr size_t minPropertyBytes = 3, minNodeBytes = 4, minElementBytes = 1;

    enum Marker
    {
        intMarker = 1,
        trueMarker,
        falseMarker,
        doubleMarker,
        stringMarker,
        int64Marker,
        arrayMarker,
        binaryMarker
    };

    // JUCE writes every text as UTF-8; other bytes are a damaged or planted file.
    bool isUtf8 (const char* begin, const char* end)
    {
        return juce::CharPointer_UTF8::isValidString (begin, (int) (end - begin));
    }

    /** A cursor over bytes that fails, and stays failed, instead of reading past the end. */
    class BoundedCursor
    {
    public:
        BoundedCursor (const char* begin, const char* end) : pos (begin), limit (end) {}

        bool failed() const { return hasFailed; }
        bool atEnd() const { return pos == limit; }
        size_t bytesLeft() const { return (size_t) (limit - pos); }
        bool fail()
        {
            hasFailed = true;
            return false;
        }

        const char* take (size_t n)
        {
            if (hasFailed || n > bytesLeft())
            {
                fail();
                return nullptr;
            }
            auto* start = pos;
            pos += n;
            return start;
        }

        juce::String readText()
        {
            // memchr wants a real pointer even for no bytes, and an empty file has none.
            auto* zero = hasFailed || atEnd() ? nullptr : static_cast<const char*> (std::memchr (pos, 0, bytesLeft()));

            if (zero == nullptr || ! isUtf8 (pos, zero))
            {
                fail();
                return {};
            }

            auto text = juce::String::fromUTF8 (pos, (int) (zero - pos));
            pos = zero + 1;
            return text;
        }

        /** A non-negative compressed integer (OutputStream::writeCompressedInt). */
        int readCount()
        {
            auto* sizeByte = take (1);

            if (sizeByte == nullptr || *sizeByte == 0)
                return 0;

            auto size = (juce::uint8) *sizeByte;

            if ((size & 0x80) != 0 || size > 4)
            {
                fail();
                return 0;
            }

            auto* bytes = take (size);
            if (bytes == nullptr)
                return 0;

            juce::uint32 value = 0;
            for (int i = size; --i >= 0;)
                value = (value << 8) | (juce::uint8) bytes[i];

            if (value > (juce::uint32) std::numeric_limits<int>::max())
            {
                fail();
                return 0;
            }
            return (int) value;
        }

        /** A count of items of at least minBytes each, which must fit into what is left. */
        int readCountOf (size_t minBytes)
        {
            auto count = readCount();

            if ((size_t) count > bytesLeft() / minBytes)
            {
                fail();
                return 0;
            }
            return count;
        }

        template <typename Number>
        Number readLittleEndian()
        {
            Number value {};

            if (auto* bytes = take (sizeof (Number)))
                std::memcpy (&value, bytes, sizeof (Number));   // both targets are little-endian

            return value;
        }

    private:
        const char* pos;
        const char* limit;
        bool hasFailed = false;
    };

    juce::var readValue (BoundedCursor& in, int depth);

    // The payload of one value: exactly its stated length, read by a cursor of its own.
    juce::var readPayload (BoundedCursor& in, int marker, int depth)
    {
        switch (marker)
        {
            case intMarker: return in.readLittleEndian<juce::int32>();
            case int64Marker: return in.readLittleEndian<juce::int64>();
            case doubleMarker: return in.readLittleEndian<double>();
            case trueMarker: return true;
            case falseMarker: return false;

            case stringMarker: {
                auto n = in.bytesLeft();
                auto* text = in.take (n);
                auto length = strnlen (text, n);

                if (! isUtf8 (text, text + length))
                {
                    in.fail();
                    return {};
                }

                return juce::String::fromUTF8 (text, (int) length);
            }

            case binaryMarker: {
                auto n = in.bytesLeft();
                return juce::MemoryBlock (in.take (n), n);
            }

            case arrayMarker: {
                juce::Array<juce::var> items;
                auto count = in.readCountOf (minElementBytes);

                for (int i = 0; i < count && ! in.failed(); ++i)
                    items.add (readValue (in, depth + 1));

                return items;
            }

            default:   // a type this program never writes: skipped, as JUCE does
                in.take (in.bytesLeft());
                return {};
        }
    }

    juce::var readValue (BoundedCursor& in, int depth)
    {
        if (depth > ValueTreeFileReader::maxDepth)
        {
            in.fail();
            return {};
        }

        auto numBytes = (size_t) in.readCount();

        if (numBytes == 0)
            return {};

        auto* payload = in.take (numBytes);
        if (payload == nullptr)
            return {};

        BoundedCursor inner (payload + 1, payload + numBytes);
        auto value = readPayload (inner, (juce::uint8) payload[0], depth);

        if (inner.failed() || ! inner.atEnd())
            in.fail();

        return value;
    }

    juce::ValueTree readNode (BoundedCursor& in, int depth)
    {
        if (depth > ValueTreeFileReader::maxDepth)
        {
            in.fail();
            return {};
        }

        auto type = in.readText();
        if (type.isEmpty())
        {
            in.fail();
            return {};
        }

        juce::ValueTree node (type);
        auto numProperties = in.readCountOf (minPropertyBytes);

        for (int i = 0; i < numProperties && ! in.failed(); ++i)
        {
            auto name = in.readText();
            if (name.isEmpty())
            {
                in.fail();
                return {};
            }

            node.setProperty (name, readValue (in, depth + 1), nullptr);
        }

        auto numChildren = in.readCountOf (minNodeBytes);

        for (int i = 0; i < numChildren && ! in.failed(); ++i)
            node.appendChild (readNode (in, depth + 1), nullptr);

        return in.failed() ? juce::ValueTree() : node;
    }
}

juce::ValueTree ValueTreeFileReader::readFromData (const void* data, size_t numBytes)
{
    auto* begin = static_cast<const char*> (data);
    BoundedCursor in (begin, begin + numBytes);
    auto tree = readNode (in, 0);

    return in.failed() || ! in.atEnd() ? juce::ValueTree() : tree;
}

}   // namespace ZovAudio
