#pragma once
// A full data carrier for tests, without root and without a mount: the
// process's file-size limit (RLIMIT_FSIZE) is lowered while an object of
// VollerDatentraeger lives, with SIGXFSZ ignored, so that a write past the
// limit fails with EFBIG as a write into a full file system fails with
// ENOSPC. The limit and the signal's handling are put back at the end.
// Only writes that grow a file past the limit fail: reading, renaming and
// removing go on.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

class VollerDatentraeger {
public:
    // Files can grow to `bytes` at most.
    explicit VollerDatentraeger(rlim_t bytes = 0)
    {
        m_altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_alt), 0);
        rlimit neu = m_alt;
        neu.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
    }
    ~VollerDatentraeger()
    {
        setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_altesSignal);
    }
    VollerDatentraeger(const VollerDatentraeger&) = delete;
    VollerDatentraeger& operator=(const VollerDatentraeger&) = delete;

private:
    rlimit m_alt{};
    void (*m_altesSignal)(int) = nullptr;
};
