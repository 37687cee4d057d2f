#pragma once
// The file a capture writes: "RadarData_<stamp>.dat" in the save folder, a
// new file every time, holding the stream's bytes as read.
#include <stdio.h>

#include <string>

class CCaptureFile {
public:
    CCaptureFile() = default;
    virtual ~CCaptureFile() { Close(); }
    CCaptureFile(const CCaptureFile&) = delete;
    CCaptureFile& operator=(const CCaptureFile&) = delete;

    // Creates a file that did not exist before: a name already taken (a
    // clock set back, another instance) moves on to the next stamp. Logs and
    // returns false when none can be created; the capture then runs without.
    bool Create(const wchar_t* folder);
    // Appends the bytes. A write that fails is logged and closes the file,
    // so that the file stays what was read up to then, without a hole.
    bool Write(const void* data, size_t count);
    void Close();

    bool IsOpen() const { return m_pFile != nullptr; }
    const std::wstring& Path() const { return m_strPath; }

protected:
    // The next name to try, "RadarData_<stamp>.dat" from the clock (stamps
    // handed out increasing); false when none can be formed.
    virtual bool NextName(wchar_t* name);

private:
    FILE* m_pFile = nullptr;
    std::wstring m_strPath;
};
