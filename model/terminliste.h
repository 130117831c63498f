#pragma once
// The global entry list: every entry of the program in file order. It holds
// shared references; a deleted entry stays in it with its deletion mark so
// that the deletion can reach the server.

#include "model/termin.h"

#include <cstddef>
#include <vector>

class TerminListe {
public:
    using Container = std::vector<TerminPtr>;

    std::size_t size() const { return m_termine.size(); }
    bool empty() const { return m_termine.empty(); }
    const TerminPtr& operator[](std::size_t i) const { return m_termine[i]; }
    Container::const_iterator begin() const { return m_termine.begin(); }
    Container::const_iterator end() const { return m_termine.end(); }
    const Container& alle() const { return m_termine; }

    void append(TerminPtr t);
    void clear();
    void reserve(std::size_t n) { m_termine.reserve(n); }
    // Replaces the whole content (loading, restoring) and gives back what
    // it held.
    Container ersetzen(Container termine);
    // Removes the entry at position i.
    void entfernen(std::size_t i);
    // Position of an entry, or -1.
    long indexOf(const TTermin* t) const;

    // Counts every change of the list's membership; entries edited in place
    // are announced by the change sequence (cache clear) instead.
    unsigned long long generation() const { return m_generation; }

private:
    Container m_termine;
    unsigned long long m_generation = 0;
};

// The program's one entry list.
extern TerminListe AlleTermine;
