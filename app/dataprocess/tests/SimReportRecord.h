#pragma once
// The simulator's record of the report bytes it wrote, and what a capture
// file must be to hold exactly those of them it read.
#include <string>
#include <vector>

struct ReportRecord {
    std::string normalBeforeAbd;   // normal-mode bytes before the first ABD block
    std::string abd;               // every ABD-mode byte, in order
};

// The record file in the simulator's state folder (VORN_SIM_STATE_DIR).
ReportRecord ReadRecord();

// Where the file's ABD part starts: the file is normal-mode bytes that were
// still waiting when the module switched (a tail of normalBeforeAbd), then a
// start of what the module wrote in ABD mode. npos when it is not.
size_t AbdStart(const std::string& file, const ReportRecord& record);

// End offsets of the data frames the scanner finds in bytes.
std::vector<size_t> DataFrameEnds(const std::string& bytes);

// The capture files (*.dat) in folder, by name.
std::vector<std::wstring> CaptureFiles(const std::wstring& folder);
