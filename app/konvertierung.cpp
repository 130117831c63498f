/*
 * Takes entries, note pad, help page and day notes from an old data folder into the current one.
 * convert5to6() finds the folder; DatenUebernehmen() sends the three entry files of its table
 * through EintraegeUebernehmen() and ends at the first Abbruch, otherwise
 * NotizenUndTodoUebernehmen() follows with the texts and the closing message. Entries go into
 * AlleTermine and are saved step by step, so an abort in step 2 leaves those of step 1 in place.
 * Questions and messages pass through the replaceable Uebernahme functions.
 */
#include "app/konvertierung.h"

#include "model/anzahltext.h"
#include "app/hauptfenster.h"
#include "daylist/formshow.h"
#include "app/notizblock.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/terminimport.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "platform/ui/meldungen.h"
#include "store/datenordner.h"
#include "store/konvertierung.h"
#include "store/termindatei.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kFrageEnde = QStringLiteral("\nWollen Sie diese Termine wirklich übernehmen?");

void Box(QMessageBox::Icon art, const QString& text)
{
    MeldungZeigen(Form1, art, text);
}

bool JaNein(const QString& text)
{
    return JaNeinFrage(Form1, text);
}

QString OrdnerDialog()
{
    const QString d = QFileDialog::getExistingDirectory(Form1, QStringLiteral("Ordner auswählen"));
    // The dialog gives the folder without a slash at its end, but file names are appended directly
    // later. A cancelled dialog stays empty, which convert5to6() takes as the sign to stop.
    return d.isEmpty() ? d : d + QLatin1Char('/');
}

void TageslisteNeu()
{
    // The cache is emptied before the list is filled again, so that no day is shown as it was
    // before the takeover.
    TagCache.Clear();
    if (Form1 != nullptr && Form1->C != nullptr)
        CneuFuellenClick(*Form1->C);
}

// Abbruch stands for a failed read, conversion or save and ends the whole run. A No from the user
// or a file that is not there is Weiter, and the next file still gets its turn.
enum class Schritt { Weiter, Abbruch };

// A text with a count, in the singular and the plural form (%1: the count).
struct Zaehltext {
    QString einzahl;
    QString mehrzahl;
    QString fuer(qint64 n) const { return AnzahlText(n, einzahl, mehrzahl); }
};

QString UebersprungenText(qint64 n)
{
    return AnzahlText(n, QStringLiteral("%1 schon vorhandener Termin wurde übersprungen."),
                      QStringLiteral("%1 schon vorhandene Termine wurden übersprungen."));
}

// Steps 1 to 3: read a file into new entries, ask, keep them only on Yes.
// A missing file: step 1 asks about 0 entries, the others say nothing. An
// entry the list already shows is not added again (a second run adds
// nothing); uebersprungen counts them.
Schritt EintraegeUebernehmen(const QString& ordner, const QString& name, bool auchOhneDatei,
                             konvertierung::Ergebnis (*lesen)(const QStringList&), const Zaehltext& frage,
                             const Zaehltext& erfolg, int& uebersprungen)
{
    const QString pfad = konvertierung::DateiImOrdner(ordner, name);
    QStringList zeilen;
    // With auchOhneDatei a missing file leaves zeilen empty and goes on to the question like an
    // empty file. A file that exists but cannot be read is different: it stops the run.
    if (pfad.isEmpty()) {
        if (!auchOhneDatei)
            return Schritt::Weiter;
    } else if (const std::optional<QStringList> z = textdatei::ZeilenLesen(pfad)) {
        zeilen = *z;
    } else {
        UebernahmeMeldung(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(pfad));
        return Schritt::Abbruch;
    }
    const konvertierung::Ergebnis e = lesen(zeilen);
    // Checked before anything is imported, so a file with an error adds none of its entries.
    if (!e.ok()) {
        UebernahmeMeldung(e.fehler + QStringLiteral("\nDie Datenübernahme wurde abgebrochen."));
        return Schritt::Abbruch;
    }
    const auto n = static_cast<qint64>(e.termine.size());
    if (!UebernahmeFrage(frage.fuer(n) + kFrageEnde))
        return Schritt::Weiter;
    // The filter lets every entry through; those already in the list are sorted out by the import
    // itself, which counts them in vorhanden.
    const ImportErgebnis imp = TermineImportieren(AlleTermine, e.termine, {}, [](const TTermin&) { return true; });
    uebersprungen += imp.vorhanden;
    const TermineSpeichernErgebnis s = TermineSpeichern();
    // Refilled before the result of the save is looked at: the new entries are in AlleTermine even
    // when writing failed, and the list has to show them.
    TageslisteNeu();
    if (!s.ok) {
        UebernahmeMeldung(s.fehler);
        return Schritt::Abbruch;
    }
    // The question counted the entries read, this text counts those added. If 3 of 10 are already
    // in the list, the question says 10 and the result 7, with a second line for the 3.
    QString info = erfolg.fuer(imp.hinzugefuegt);
    if (imp.vorhanden > 0)
        info += QLatin1Char('\n') + UebersprungenText(imp.vorhanden);
    UebernahmeInformation(info);
    return Schritt::Weiter;
}

// Copies one file into the data folder under the given name, replacing a
// file there; a file that already is the target is left alone.
bool Kopieren(const QString& quelle, const QString& name)
{
    const QString ziel = DatenPfad + name;
    // Source and target are the same file when the conversion runs on the data folder itself. That
    // counts as success, so such day notes are part of the final number. A target that does not
    // exist yet has an empty canonical path and cannot match an existing source.
    if (QFileInfo(ziel).canonicalFilePath() == QFileInfo(quelle).canonicalFilePath())
        return true;
    QFile f(quelle);
    // Kept in a variable because the message below needs it: a failed open is explained by the
    // source file's error, a failed write by textdatei::LetzterFehler().
    const bool gelesen = f.open(QIODevice::ReadOnly);
    if (!gelesen || !textdatei::BytesSchreiben(ziel, f.readAll())) {
        UebernahmeMeldung(QStringLiteral("Die Datei \"%1\" konnte nicht übernommen werden.\n%2")
                              .arg(quelle, gelesen ? textdatei::LetzterFehler() : f.errorString()));
        return false;
    }
    return true;
}

void NotizblockNeuLesen()
{
    if (Form1 == nullptr || Form1->ToDo == nullptr)
        return;
    if (const std::optional<QString> text = textdatei::Lesen(DatenPfad + QStringLiteral("Todo.txt"))) {
        Form1->ToDo->setPlainText(*text);
        // Set after the text, so that handlers started directly by the text change have already
        // run and 0 is what remains.
        TagSetzen(Form1->ToDo, 0);
    }
}

// The old note pad or help page into the data folder. A current file with
// text is replaced or added to only when the user says so; the same text
// needs no question.
void TextdateiUebernehmen(const QString& quelle, const QString& name, const QString& was)
{
    const QString ziel = DatenPfad + name;
    if (QFileInfo(ziel).canonicalFilePath() == QFileInfo(quelle).canonicalFilePath())
        return;
    // A target that does not exist counts as empty text and is filled without a question. One that
    // exists but cannot be read gives no value and stops here, so its content is not overwritten
    // unseen.
    const std::optional<QString> jetzt = QFileInfo::exists(ziel) ? textdatei::Lesen(ziel) : std::optional(QString());
    const std::optional<QString> alt = textdatei::Lesen(quelle);
    if (!jetzt || !alt) {
        UebernahmeMeldung(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(jetzt ? quelle : ziel));
        return;
    }
    // Blanks and line breaks alone do not count as text, so such a file is replaced without
    // asking.
    if (jetzt->trimmed().isEmpty()) {
        Kopieren(quelle, name);
        return;
    }
    // After a plain copy both files hold the same text, so a second run passes here silently.
    if (*jetzt == *alt)
        return;
    switch (UebernahmeDateiFrage(was, name)) {
    case DateiAntwort::Behalten: return;
    case DateiAntwort::Ersetzen: Kopieren(quelle, name); return;
    case DateiAntwort::Anfuegen: {
        QString text = *jetzt;
        // Keeps the old text on a line of its own: "a" and "b" become "a" and "b" on two lines,
        // not "ab".
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        if (!textdatei::Schreiben(ziel, text + *alt))
            UebernahmeMeldung(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2")
                                  .arg(ziel, textdatei::LetzterFehler()));
        return;
    }
    }
}

DateiAntwort DateiFrageBox(const QString& was, const QString& name)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"),
                    QStringLiteral("%1 (%2) enthält schon Text.\n\n"
                                   "Behalten: der bisherige Text bleibt, der aus Taviro 5 wird nicht übernommen.\n"
                                   "Ersetzen: der Text aus Taviro 5 ersetzt den bisherigen.\n"
                                   "Unten anfügen: der Text aus Taviro 5 kommt unter den bisherigen.")
                        .arg(was, name),
                    QMessageBox::NoButton, Form1);
    // The text is shown literally, with its line breaks; the box does not try to read it as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* behalten = box.addButton(QStringLiteral("Behalten"), QMessageBox::RejectRole);
    QPushButton* ersetzen = box.addButton(QStringLiteral("Ersetzen"), QMessageBox::DestructiveRole);
    QPushButton* anfuegen = box.addButton(QStringLiteral("Unten anfügen"), QMessageBox::AcceptRole);
    // Enter, Escape and closing the box all lead to Behalten, so neither of the choices that
    // change the file happens by accident.
    box.setDefaultButton(behalten);
    box.setEscapeButton(behalten);
    box.exec();
    if (box.clickedButton() == ersetzen)
        return DateiAntwort::Ersetzen;
    if (box.clickedButton() == anfuegen)
        return DateiAntwort::Anfuegen;
    return DateiAntwort::Behalten;
}

void NotizenUndTodoUebernehmen(const QString& ordner, int uebersprungen)
{
    if (const QString q = konvertierung::DateiImOrdner(ordner, QStringLiteral("MeineHilfe.txt")); !q.isEmpty())
        TextdateiUebernehmen(q, QStringLiteral("MeineHilfe.txt"), QStringLiteral("Die eigene Hilfeseite"));
    if (const QString q = konvertierung::DateiImOrdner(ordner, QStringLiteral("Todo.txt")); !q.isEmpty()) {
        // What was typed into the note pad counts as its current text.
        if (const QString fehler = NotizblockSchreiben(); !fehler.isEmpty())
            UebernahmeMeldung(fehler);
        else
            TextdateiUebernehmen(q, QStringLiteral("Todo.txt"), QStringLiteral("Der Notizblock"));
        NotizblockNeuLesen();
    }
    // Counts the notes that were copied. A failed copy has been reported by Kopieren() and is left
    // out, and the loop goes on with the next note. After a No the number stays 0 and the closing
    // message still appears.
    int n = 0;
    if (UebernahmeFrage(QStringLiteral("Sollen auch die Tagesnotizen übernommen werden?")))
        for (const QString& name : konvertierung::TagesnotizNamen(ordner))
            if (Kopieren(ordner + name, name))
                ++n;
    // The register of note files is emptied and read anew before the day list is refilled, so the
    // list works with the notes just copied.
    NotizDateien.clear();
    NotizDateienEinlesen(DatenPfad);
    TageslisteNeu();
    QString info = AnzahlText(n, QStringLiteral("%1 Tagesnotiz erfolgreich übernommen."),
                              QStringLiteral("%1 Tagesnotizen erfolgreich übernommen."))
                   + QStringLiteral(" \nDamit ist die Datenübernahme abgeschlossen.");
    if (uebersprungen > 0)
        info += QLatin1Char('\n') + UebersprungenText(uebersprungen);
    UebernahmeInformation(info);
}

}  // namespace

// These defaults look at Form1 when they are called, not when they are assigned here, so they can
// be set before the window exists.
std::function<bool(const QString&)> UebernahmeFrage = JaNein;
std::function<void(const QString&)> UebernahmeMeldung = [](const QString& t) { Box(QMessageBox::Warning, t); };
std::function<void(const QString&)> UebernahmeInformation = [](const QString& t) { Box(QMessageBox::Information, t); };
std::function<QString()> UebernahmeOrdnerWaehlen = OrdnerDialog;
std::function<DateiAntwort(const QString&, const QString&)> UebernahmeDateiFrage = DateiFrageBox;

bool DatenUebernehmen(const QString& ordner)
{
    // The order of the rows is the order of the steps, and the texts carry their numbers ("Schritt
    // 1 von 3"); a new or moved row needs the texts of the others adapted. Only T3.txt is asked
    // about even when it is missing.
    const struct {
        const char* datei;
        bool auchOhneDatei;
        konvertierung::Ergebnis (*lesen)(const QStringList&);
        Zaehltext frage;
        Zaehltext erfolg;
    } schritte[] = {
        {"T3.txt", true, konvertierung::T3Lesen,
         {QStringLiteral("Schritt 1 von 3: \n%1 normaler Termin zur Übernahme gefunden. "),
          QStringLiteral("Schritt 1 von 3: \n%1 normale Termine zur Übernahme gefunden. ")},
         {QStringLiteral("%1 Termin erfolgreich übernommen."), QStringLiteral("%1 Termine erfolgreich übernommen.")}},
        {"S.txt", false, konvertierung::SLesen,
         {QStringLiteral("Schritt 2 von 3: \n%1 Serientermin zur Übernahme gefunden."),
          QStringLiteral("Schritt 2 von 3: \n%1 Serientermine zur Übernahme gefunden.")},
         {QStringLiteral("%1 Serientermin erfolgreich übernommen."),
          QStringLiteral("%1 Serientermine erfolgreich übernommen.")}},
        {"B.txt", false, konvertierung::BLesen,
         {QStringLiteral("Schritt 3 von 3: \n%1 jährlicher Termin zur Übernahme gefunden."),
          QStringLiteral("Schritt 3 von 3: \n%1 jährliche Termine zur Übernahme gefunden.")},
         {QStringLiteral("%1 jährlicher Termin erfolgreich übernommen. \n"),
          QStringLiteral("%1 jährliche Termine erfolgreich übernommen. \n")}},
    };
    int uebersprungen = 0;
    // The notes below are reached only when no step gave Abbruch; answering No to all three
    // questions still leads to them.
    for (const auto& s : schritte)
        if (EintraegeUebernehmen(ordner, QString::fromLatin1(s.datei), s.auchOhneDatei, s.lesen, s.frage, s.erfolg,
                                 uebersprungen)
            == Schritt::Abbruch)
            return false;
    NotizenUndTodoUebernehmen(ordner, uebersprungen);
    return true;
}

void convert5to6()
{
    const QString t3 = QStringLiteral("T3.txt");
    QString ordner = konvertierung::StandardOrdner();
    // T3.txt marks a folder as an old one: first the default folder is tried, then the data
    // folder, then the user is asked. The folder the user picks is not tested; without T3.txt
    // there, step 1 asks about 0 entries.
    if (konvertierung::DateiImOrdner(ordner, t3).isEmpty()) {
        if (!konvertierung::DateiImOrdner(DatenPfad, t3).isEmpty()) {
            ordner = DatenPfad;
        } else {
            UebernahmeInformation(QStringLiteral(
                "Bitte wählen Sie das Verzeichnis, in dem die alten Datendateien sind (T3.txt, S.txt und B.txt)"));
            ordner = UebernahmeOrdnerWaehlen();
            if (ordner.isEmpty())
                return;
        }
    }
    // The result is not needed here, since a step that fails has already shown its message.
    DatenUebernehmen(ordner);
}

void KonvertierungEinrichten()
{
    Form3->BitBtn3->setEnabled(true);
    Form3->BitBtn3->setToolTip(QString());
    // Each call adds a connection, so calling this function twice would run the conversion twice
    // on one click. Form1 and Form3 are used without a null check and must exist by then.
    QObject::connect(Form3->BitBtn3, &QPushButton::clicked, Form3, [] { convert5to6(); });
    // The folder is looked at when the step runs, not during this set-up. Only the default folder
    // counts for the offer; old files lying in the data folder are found by convert5to6() from the
    // button.
    Form1->Ablauf.Setzen(ShowSchritt::Konvertierung, [] {
        if (konvertierung::DateiImOrdner(konvertierung::StandardOrdner(), QStringLiteral("T3.txt")).isEmpty())
            return;
        if (UebernahmeFrage(QStringLiteral(
                "Möchten Sie nun die bestehenden Termine aus der letzten Version (Taviro 5) übernehmen?\r\n"
                "Hinweis: Dabei werden Ihre Termine nur kopiert, d.h. Sie können \"das alte\" Taviro trotzdem noch "
                "weiterverwenden während Sie die neue Version mit Ihren Termine ausprobieren.\r\n"
                "Die Datenübernahme kann auch später jederzeit unter [Einstellungen > Wartung > Daten aus Taviro 5 "
                "übernehmen] gestartet werden.")))
            convert5to6();
    });
}
