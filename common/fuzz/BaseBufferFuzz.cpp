// The growable byte buffer driven by a random sequence of its operations,
// checked against a plain model of its storage after every step. Appends and
// replacements may take their source from inside the buffer's own storage,
// as the frame scanner and the sample buffer do.
#include "BaseBuffer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

// The model's storage: a byte value, or -1 where the storage holds bytes
// that nobody wrote (grown, not yet filled).
struct Model {
    std::vector<int> storage;
    size_t avail = 0;

    void Resize(size_t size)
    {
        storage.resize(size, -1);
        if (avail > size)
            avail = size;
    }
    void Put(size_t at, const std::vector<int>& bytes)
    {
        if (storage.size() < at + bytes.size())
            Resize(at + bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i)
            storage[at + i] = bytes[i];
    }
};

void Check(const CBaseBuffer& buffer, const Model& model)
{
    if (buffer.GetAvailSize() != model.avail || buffer.GetBufferSize() < model.avail)
        abort();
    if (model.avail && !buffer.GetBuffer())
        abort();
    for (size_t i = 0; i < model.avail; ++i)
        if (model.storage[i] >= 0 && buffer.GetBuffer()[i] != model.storage[i])
            abort();   // a held byte changed
}

std::vector<int> Known(const unsigned char* p, size_t n)
{
    return std::vector<int>(p, p + n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    CBaseBuffer buffer;
    Model model;
    while (input.remaining_bytes() > 0) {
        // Storage that grew by more than was asked for holds unwritten bytes.
        if (model.storage.size() < buffer.GetBufferSize())
            model.storage.resize(buffer.GetBufferSize(), -1);
        const uint8_t op = input.ConsumeIntegral<uint8_t>() % 7;
        const unsigned int avail = buffer.GetAvailSize();
        switch (op) {
        case 0: {   // append new bytes
            const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 300));
            if (!buffer.AppendBuffer(bytes.data(), static_cast<unsigned int>(bytes.size())) && !bytes.empty())
                abort();
            model.Put(model.avail, Known(bytes.data(), bytes.size()));
            model.avail += bytes.size();
            break;
        }
        case 1: {   // append a stretch of its own held bytes
            if (!avail || avail > 4096)
                break;   // (repeated, this doubles: keep the runs short)
            const unsigned int from = input.ConsumeIntegralInRange<unsigned int>(0, avail - 1);
            const unsigned int count = input.ConsumeIntegralInRange<unsigned int>(1, avail - from);
            std::vector<int> copy(model.storage.begin() + from, model.storage.begin() + from + count);
            if (!buffer.AppendBuffer(buffer.GetBuffer() + from, count))
                abort();
            model.Put(model.avail, copy);
            model.avail += count;
            break;
        }
        case 2: {   // keep only a stretch of its own held bytes
            if (!avail)
                break;
            const unsigned int from = input.ConsumeIntegralInRange<unsigned int>(0, avail - 1);
            const unsigned int count = input.ConsumeIntegralInRange<unsigned int>(0, avail - from);
            std::vector<int> copy(model.storage.begin() + from, model.storage.begin() + from + count);
            if (!buffer.SetBuffer(buffer.GetBuffer() + from, count))
                abort();
            model.Put(0, copy);
            model.avail = count;
            break;
        }
        case 3: {   // replace with new bytes
            const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 300));
            if (!buffer.SetBuffer(bytes.data(), static_cast<unsigned int>(bytes.size())))
                abort();
            model.Put(0, Known(bytes.data(), bytes.size()));
            model.avail = bytes.size();
            break;
        }
        case 4: {   // resize the storage
            const unsigned int n = input.ConsumeIntegralInRange<unsigned int>(0, 2048);
            if (!buffer.SetBufferSize(n))
                abort();
            if (n == 0)
                model = Model();
            else
                model.Resize(n);
            if (buffer.GetBufferSize() != n)
                abort();
            break;
        }
        case 5: {   // set the held count, within the storage or past it
            const unsigned int n = input.ConsumeIntegralInRange<unsigned int>(0, buffer.GetBufferSize() + 8);
            const BOOL ok = buffer.SetAvailSize(n);
            if (ok != (n <= buffer.GetBufferSize()))
                abort();
            if (ok)
                model.avail = n;
            break;
        }
        default:
            buffer.Delete();
            model = Model();
            if (buffer.GetBuffer() || buffer.GetBufferSize())
                abort();
            break;
        }
        if (model.storage.size() < buffer.GetBufferSize())
            model.storage.resize(buffer.GetBufferSize(), -1);
        Check(buffer, model);
    }
    return 0;
}
