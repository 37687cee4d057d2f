// Writes the stream fuzz targets' long seeds, too large to keep in the tree:
// a capture's worth of data frames, the same with one length byte damaged
// so that a frame claims 65,315 bytes, a whole frame of 65,535 bytes, and
// the device's answers of the largest accepted length among stream frames.
// Each seed is the stream the target reads from the front of its input,
// followed by the few bytes it takes its settings from (chunking seeds).
//   make_long_seeds <folder>   writes <folder>/<corpus>/<seed>
#include "ABDFrame.h"
#include "RadarFrame.h"
#include "RadarProtocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

const int kCaptureFrames = 3000;   // five minutes of the module's stream

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Data frame i of a capture: state, range and energies that change frame by frame.
Bytes DataFrame(unsigned i, uint16_t length = ABD_FRAME_PAYLOAD_LENGTH)
{
    Bytes frame = {0xF4, 0xF3, 0xF2, 0xF1, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
    frame.push_back(static_cast<uint8_t>(i / 50 % 2));
    const unsigned range = 70 + i * 7 % 1100;
    frame.push_back(static_cast<uint8_t>(range & 0xFF));
    frame.push_back(static_cast<uint8_t>(range >> 8));
    for (unsigned gate = 0; gate < ABD_FRAME_GATE_COUNT; ++gate) {
        const unsigned energy = (i * 131 + gate * 977) % 60000;
        frame.push_back(static_cast<uint8_t>(energy & 0xFF));
        frame.push_back(static_cast<uint8_t>(energy >> 8));
    }
    const uint8_t tail[4] = {0xF8, 0xF7, 0xF6, 0xF5};
    frame.insert(frame.end(), tail, tail + 4);
    return frame;
}

Bytes Capture(int frames)
{
    Bytes out;
    for (int i = 0; i < frames; ++i)
        Append(out, DataFrame(static_cast<unsigned>(i)));
    return out;
}

// A frame of another length with a good tail: skipped whole by the scanner.
Bytes OtherFrame(uint16_t length)
{
    Bytes frame = {0xF4, 0xF3, 0xF2, 0xF1, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
    for (unsigned i = 0; i < length; ++i)
        frame.push_back(static_cast<uint8_t>(i * 37 + 11));
    const uint8_t tail[4] = {0xF8, 0xF7, 0xF6, 0xF5};
    frame.insert(frame.end(), tail, tail + 4);
    return frame;
}

Bytes Answer(uint16_t word, size_t payloadSize)
{
    Bytes payload(payloadSize);
    payload[0] = 0;   // status OK
    for (size_t i = 2; i < payloadSize; ++i)
        payload[i] = static_cast<uint8_t>(i * 13);
    return radar::BuildFrame(static_cast<uint16_t>(word | radar::kAnswerFlag), payload);
}

void Write(const std::string& folder, const std::string& corpus, const std::string& name, const Bytes& stream,
           const Bytes& settings)
{
    const std::string dir = folder + "/" + corpus;
    mkdir(folder.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/" + name;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file || fwrite(stream.data(), 1, stream.size(), file) != stream.size() ||
        (!settings.empty() && fwrite(settings.data(), 1, settings.size(), file) != settings.size()) ||
        fclose(file) != 0) {
        fprintf(stderr, "make_long_seeds: cannot write %s\n", path.c_str());
        exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_long_seeds <folder>\n");
        return 2;
    }
    const std::string out = argv[1];

    const Bytes capture = Capture(kCaptureFrames);
    // One frame's length byte damaged, 35 -> 0xFF23: it claims the 65,325
    // bytes after its head, about 1,450 real frames.
    Bytes damaged = capture;
    damaged[1000 * 45 + 5] = 0xFF;
    // A whole frame of the largest length, then the stream goes on.
    Bytes longFrame = Capture(20);
    Append(longFrame, OtherFrame(0xFFFF));
    Append(longFrame, Capture(200));
    // A head near the end that claims more than the rest of the stream.
    Bytes claimPastEnd = Capture(1500);
    Append(claimPastEnd, Bytes{0xF4, 0xF3, 0xF2, 0xF1, 0xF0, 0xFF});
    Append(claimPastEnd, Capture(100));

    // The frame scanner: the chunking seed and the stopped chunk behind the
    // stream (no chunk stopped).
    const Bytes scannerSettings = {0xFF, 0x5D, 0x3A, 0x11, 0x07};
    Write(out, "abd_frame_scanner", "capture-of-3000-frames", capture, scannerSettings);
    Write(out, "abd_frame_scanner", "damaged-length-claims-65315-bytes", damaged, scannerSettings);
    Write(out, "abd_frame_scanner", "whole-frame-of-65535-bytes", longFrame, scannerSettings);
    Write(out, "abd_frame_scanner", "head-claims-past-the-end", claimPastEnd, scannerSettings);

    // The device's frame reader: answers of the largest length it accepts
    // and one longer, among the stream's data frames.
    Bytes answers = Capture(900);
    Append(answers, Answer(radar::kCmdGetParameters, radar::kMaxFrameLength - 2));
    Append(answers, Capture(900));
    Append(answers, Answer(radar::kCmdGetParameters, radar::kMaxFrameLength - 1));
    Append(answers, Capture(900));
    const Bytes readerSettings = {0x5D, 0x3A, 0x11, 0x07};
    Write(out, "protocol_frames", "capture-of-3000-frames", capture, readerSettings);
    Write(out, "protocol_frames", "largest-answers-among-data-frames", answers, readerSettings);

    // The live-stream read loop: behind the stream the read size (2 bytes),
    // the script seed and the chunking seed.
    const Bytes loopSettings = {0x00, 0x10, 0x21, 0x43, 0x65, 0x87, 0x5D, 0x3A, 0x11, 0x07};
    Write(out, "stream_read_loop", "capture-of-3000-frames", capture, loopSettings);
    Write(out, "stream_read_loop", "damaged-length-claims-65315-bytes", damaged, loopSettings);
    Write(out, "stream_read_loop", "whole-frame-of-65535-bytes", longFrame, loopSettings);
    return 0;
}
