#pragma once
// Uses up the process's GDI handles, so that a test can show what code does
// when a pen, font, bitmap or DC cannot be made. Report nothing through GDI
// while it is full.
#include <windows.h>

#include <cstddef>
#include <vector>

class CGdiHandleHoard {
public:
    // Makes fonts until no further GDI object can be made (or a cap far
    // above any real limit is reached: then Full() is false).
    CGdiHandleHoard();
    ~CGdiHandleHoard();
    CGdiHandleHoard(const CGdiHandleHoard&) = delete;
    CGdiHandleHoard& operator=(const CGdiHandleHoard&) = delete;

    bool Full() const { return m_full; }
    // Frees count of the hoarded handles, so that about that many objects
    // can be made again.
    void Give(std::size_t count);
    // Frees every hoarded handle.
    void ReleaseAll();

private:
    std::vector<HFONT> m_fonts;
    bool m_full = false;
};
