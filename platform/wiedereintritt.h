#pragma once
// Keeps a function from being entered again while it runs: a message box or
// a wait inside it runs the event loop, and timers or a second request may
// call it once more.

class Wiedereintrittssperre {
public:
    explicit Wiedereintrittssperre(bool& laeuft) : m_laeuft(laeuft), m_frei(!laeuft) { m_laeuft = true; }
    ~Wiedereintrittssperre()
    {
        if (m_frei)
            m_laeuft = false;
    }
    Wiedereintrittssperre(const Wiedereintrittssperre&) = delete;
    Wiedereintrittssperre& operator=(const Wiedereintrittssperre&) = delete;

    // False when the function is already running further up.
    bool frei() const { return m_frei; }

private:
    bool& m_laeuft;
    bool m_frei;
};
