#pragma once
// Parameter files: XML documents whose first top-level "RadarParam" element
// (any letter case) carries the parameter keys (ParamKeys.h).
#include "RadarParam.h"
#include "XMLParser.h"

enum ParamFileState {
    PARAM_FILE_MISSING,      // no such file, or an empty one: nothing to keep
    PARAM_FILE_UNREADABLE,   // exists but cannot be read (or is a folder)
    PARAM_FILE_MALFORMED,    // read, but not well-formed XML
    PARAM_FILE_OK,           // read and parsed into the document
};

// Reads path into document. Unless the result is PARAM_FILE_OK the document
// is left empty.
ParamFileState ReadParamDocument(const wchar_t* path, XMLParser& document);

// Loads the keys of the file's "RadarParam" into *param. A file that cannot
// be read, is not XML or has no "RadarParam" changes nothing; otherwise only
// keys with a value that converts change. Returns whether "RadarParam" was
// found; *state (may be null) tells how the file was read.
bool LoadParamFile(const wchar_t* path, tagRadarParam* param, ParamFileState* state = nullptr);

enum ParamFileSaveResult {
    PARAM_SAVE_OK,
    PARAM_SAVE_REFUSED,        // the existing file cannot be read or is not XML (or would not
                               // read back once written): left as it is
    PARAM_SAVE_WRITE_FAILED,   // the new content could not be written or put in place
};

// Writes *param into the file's "RadarParam" (appended at the end when the
// file has none; a new file gets the declaration and that one element) and
// keeps everything else the file holds, in the encoding it was written in.
// The file is replaced only once the new content has been written in full
// beside it.
ParamFileSaveResult SaveParamFile(const wchar_t* path, const tagRadarParam* param);
