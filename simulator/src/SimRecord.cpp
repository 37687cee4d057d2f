/*
 * Appends each non-empty report write to the file as a five-byte header and its data, and keeps
 * byte totals whether or not a file is open. Reset works by reopening the stored path, because
 * mode "wb" truncates.
 */
#include "SimRecord.h"

SimRecord::~SimRecord()
{
    if (m_file)
        std::fclose(m_file);
}

bool SimRecord::Open(const std::string& path)
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_path = path;
    if (!path.empty())
        m_file = std::fopen(path.c_str(), "wb");
    return path.empty() || m_file;
}

void SimRecord::Reset()
{
    Open(m_path);
    m_reportBytes = m_lostBytes = 0;
}

void SimRecord::Written(int kind, const uint8_t* data, size_t size)
{
    if (kind == SIM_BYTES_ANSWER || size == 0)
        return;
    m_reportBytes += size;
    if (!m_file)
        return;
    // 300 bytes of ABD reports give the header 01 2C 01 00 00.
    const uint8_t header[5] = {static_cast<uint8_t>(kind), static_cast<uint8_t>(size),
                               static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
                               static_cast<uint8_t>(size >> 24)};
    std::fwrite(header, 1, sizeof header, m_file);
    std::fwrite(data, 1, size, m_file);
    // Readers look at the file while the simulator runs.
    std::fflush(m_file);
}

void SimRecord::Lost(int, size_t size)
{
    m_lostBytes += size;
}
