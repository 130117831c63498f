#include "model/terminliste.h"

TerminListe AlleTermine;

void TerminListe::append(TerminPtr t)
{
    m_termine.push_back(std::move(t));
    ++m_generation;
}

void TerminListe::clear()
{
    m_termine.clear();
    ++m_generation;
}

TerminListe::Container TerminListe::ersetzen(Container termine)
{
    std::swap(m_termine, termine);
    ++m_generation;
    return termine;
}

void TerminListe::entfernen(std::size_t i)
{
    // i must be below size(); later entries move down one position.
    m_termine.erase(m_termine.begin() + static_cast<std::ptrdiff_t>(i));
    ++m_generation;
}

long TerminListe::indexOf(const TTermin* t) const
{
    for (std::size_t i = 0; i < m_termine.size(); ++i)
        if (m_termine[i].get() == t)
            return static_cast<long>(i);
    return -1;
}
