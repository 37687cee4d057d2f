#include "CaptureFile.h"

#include "DbgOutput.h"
#include "FileUtils.h"
#include "WriteFileAll.h"

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace {
// Names are stamped to the millisecond and handed out increasing; this many
// taken names in a row means something else is wrong.
const int kNameAttempts = 100;
}

bool CCaptureFile::NextName(wchar_t* name)
{
    return GetFileNameByDateW(name, L".dat", L"RadarData_", L"", 0, 1, 0) != 0;
}

bool CCaptureFile::Create(const wchar_t* folder)
{
    Close();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        wchar_t name[MAX_PATH], path[MAX_PATH];
        if (!NextName(name) || !CombinePathNameW(path, folder, name))
            break;
        const int fd = _wsopen(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYWR, _S_IREAD | _S_IWRITE);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            DbgOutputA(2, "Capture file %ls cannot be created (errno %d).\r\n", path, errno);
            return false;
        }
        m_pFile = _fdopen(fd, "wb");
        if (!m_pFile) {
            _close(fd);
            DbgOutputA(2, "Capture file %ls cannot be opened.\r\n", path);
            return false;
        }
        m_strPath = path;
        return true;
    }
    DbgOutputA(2, "No capture file can be created in %ls.\r\n", folder ? folder : L"");
    return false;
}

bool CCaptureFile::Write(const void* data, size_t count)
{
    if (!m_pFile)
        return false;
    if (WriteFileAll(m_pFile, data, count) == count)
        return true;
    DbgOutputA(2, "Writing the capture file %ls failed; the file ends here.\r\n", m_strPath.c_str());
    Close();
    return false;
}

void CCaptureFile::Close()
{
    if (m_pFile && fclose(m_pFile) != 0)
        DbgOutputA(2, "Closing the capture file %ls failed.\r\n", m_strPath.c_str());
    // Cleared even when fclose fails, since the stream must not be used again.
    m_pFile = nullptr;
}
