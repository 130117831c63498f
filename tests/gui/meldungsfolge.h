#pragma once
// Answers a row of message boxes that one command shows one after the
// other: each box of the row is answered through modaltest::BeiModal (so
// every wait is bounded and a missing box fails with its name) by clicking
// the button with the given caption; the texts of the boxes are collected.
// Register the row before the command.

#include "modalhilfe.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>

#include <memory>

namespace modaltest {

class Meldungsfolge {
public:
    // name: how the failures call the row; knoepfe: one caption per box.
    Meldungsfolge(const QString& name, const QStringList& knoepfe) : m_stand(std::make_shared<Stand>())
    {
        m_stand->name = name;
        m_stand->knoepfe = knoepfe;
        Naechste(m_stand);
    }

    // The texts of the boxes answered so far.
    const QStringList& Texte() const { return m_stand->texte; }

private:
    struct Stand {
        QString name;
        QStringList knoepfe;
        QStringList texte;
    };

    static void Naechste(const std::shared_ptr<Stand>& s)
    {
        const qsizetype i = s->texte.size();
        if (i >= s->knoepfe.size())
            return;
        BeiModal<QMessageBox>(s->name + QStringLiteral(" (Meldung %1)").arg(i + 1), [s, i](QMessageBox* box) {
            s->texte << box->text();
            Naechste(s);
            for (QAbstractButton* k : box->buttons())
                if (k->text().remove(QLatin1Char('&')) == s->knoepfe[i]) {
                    k->click();
                    return;
                }
            ADD_FAILURE() << "no button \"" << s->knoepfe[i].toStdString() << "\" in: " << box->text().toStdString();
            box->reject();
        });
    }

    std::shared_ptr<Stand> m_stand;
};

}  // namespace modaltest
