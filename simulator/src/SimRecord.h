#pragma once
// What the simulator put on the line: every report byte it wrote, in order,
// into a record file, and a count of the bytes it could not write.
//
// The record file is a sequence of blocks, one per write: one byte for the
// report mode the bytes were sent in (0 normal, 1 ABD), the byte count as a
// little-endian u32, then the bytes. It is emptied by Reset.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

enum SimBytesKind : int {
    SIM_BYTES_ANSWER = -1,      // answers: counted when lost, not recorded
    SIM_BYTES_REPORT_NORMAL = 0,
    SIM_BYTES_REPORT_ABD = 1,
};

class SimRecord {
public:
    ~SimRecord();
    // Records into path from now on (empty: counts only). False when it cannot be created.
    bool Open(const std::string& path);
    // Empties the record and zeroes the counts.
    void Reset();

    // size bytes of this kind reached the line.
    void Written(int kind, const uint8_t* data, size_t size);
    // size bytes of this kind could not be written and are lost.
    void Lost(int kind, size_t size);

    uint64_t ReportBytes() const { return m_reportBytes; }
    uint64_t LostBytes() const { return m_lostBytes; }

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    uint64_t m_reportBytes = 0;
    uint64_t m_lostBytes = 0;
};
