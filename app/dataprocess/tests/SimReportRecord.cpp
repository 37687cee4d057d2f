/*
 * Helpers that compare capture files with the simulator's own record of the reports it sent.
 * ReadRecord splits that record into normal and ABD bytes, AbdStart finds where a file passes from
 * one to the other, and DataFrameEnds gives the offsets at which its data frames end.
 */
#include "SimReportRecord.h"

#include "ABDFrameScanner.h"
#include "SimControlClient.h"
#include "TestSupport.h"

#include <windows.h>

ReportRecord ReadRecord()
{
    const std::string unixPath = CSimControlClient::StateDirFromEnvironment() + "/reports.rec";
    const std::string path = CSimControlClient::ToWindowsPath(unixPath);
    const std::string bytes = ReadWholeFile(std::wstring(path.begin(), path.end()));
    ReportRecord record;
    // Each block is a mode byte, a four-byte length with the lowest byte first, and the data. An
    // incomplete header ends the loop.
    for (size_t at = 0; at + 5 <= bytes.size();) {
        const int mode = static_cast<unsigned char>(bytes[at]);
        const size_t count = static_cast<unsigned char>(bytes[at + 1]) | static_cast<unsigned char>(bytes[at + 2]) << 8 |
                             static_cast<unsigned char>(bytes[at + 3]) << 16 |
                             static_cast<size_t>(static_cast<unsigned char>(bytes[at + 4])) << 24;
        const std::string block = bytes.substr(at + 5, count);
        // Normal blocks after the first ABD data are dropped.
        if (mode == 1)
            record.abd += block;
        else if (record.abd.empty())
            record.normalBeforeAbd += block;
        at += 5 + count;
    }
    return record;
}

size_t AbdStart(const std::string& file, const ReportRecord& record)
{
    const std::string& normal = record.normalBeforeAbd;
    // Tries the shortest normal part first. With normal "xyAB", ABD "CD" and file "ABC", k = 2
    // fits: "AB" ends the normal bytes and "C" begins the ABD ones.
    for (size_t k = 0; k <= file.size() && k <= normal.size(); ++k) {
        const size_t rest = file.size() - k;
        if (rest <= record.abd.size() && normal.compare(normal.size() - k, k, file, 0, k) == 0 &&
            record.abd.compare(0, rest, file, k, rest) == 0)
            return k;
    }
    return std::string::npos;
}

std::vector<size_t> DataFrameEnds(const std::string& bytes)
{
    struct Scan {
        CBaseBuffer pending;
        std::vector<size_t> ends;
    } scan;
    const volatile int stop = 0;
    ScanABDFrames(scan.pending, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                  stop,
                  [](void* context, const unsigned char* payload) {
                      Scan* s = static_cast<Scan*>(context);
                      // The payload lies inside pending, which began empty and got all bytes in
                      // one call, so its offset there is its offset in the input. The 4 covers
                      // what follows the payload.
                      s->ends.push_back(static_cast<size_t>(payload - s->pending.GetBuffer()) +
                                        ABD_FRAME_PAYLOAD_LENGTH + 4);
                  },
                  &scan);
    return scan.ends;
}

// A missing folder and one without captures both give an empty list. The names come without the
// folder, in the order the system finds them.
std::vector<std::wstring> CaptureFiles(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*.dat").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
}

