// The two synchronisation passwords in the desktop's secret store, the
// fallback form where none answers, and backup archives that hold neither.
//
// PasswortspeicherMitDienst needs a real Secret Service: the CTest test
// Passwortspeicher.MitGeheimdienst runs it in a private D-Bus session with
// an unlocked gnome-keyring (tests/geheimdienst_sitzung.sh); run alone it is
// skipped. PasswortspeicherOhneDienst points the session bus at nothing.
#include "sync/passwoerter.h"

#include "dateihilfe.h"
#include "platform/geheimspeicher.h"
#include "platform/inispeicher.h"
#include "platform/zip.h"
#include "store/codec.h"
#include "store/sicherung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace synchron;

namespace {

const QString kKonto = QStringLiteral("Konto-Geheim-7431");
const QString kDaten = QStringLiteral("Daten-Geheim-9265");
const QString kSchluesselK = QString::fromLatin1(kBenutzerpasswortSchluesselVorgabe);
const QString kSchluesselD = QString::fromLatin1(kDatenpasswortSchluesselVorgabe);

// Every way a password could sit in a file: plain as UTF-8 and UTF-16,
// as hex text, and the fallback forms the settings file held.
QList<QByteArray> Spuren(const QStringList& passwoerter, const QStringList& speicherformen)
{
    QList<QByteArray> spuren;
    for (const QString& p : passwoerter) {
        spuren << p.toUtf8()
               << QByteArray(reinterpret_cast<const char*>(p.utf16()), p.size() * 2)
               << StrToHexString(p).toLatin1();
    }
    for (const QString& f : speicherformen)
        spuren << f.toLatin1() << f.left(40).toLatin1();
    return spuren;
}

// Name and bytes of every file of an archive.
std::map<QString, QByteArray> Inhalte(const QString& archiv)
{
    QTemporaryDir ziel;
    EXPECT_TRUE(zipdatei::SicherEntpacken(archiv, ziel.path()).ok);
    return OrdnerInhalt(ziel.path());
}

struct Datenordner {
    QTemporaryDir ordner;
    QString Pfad() const { return ordner.path() + QLatin1Char('/'); }
    QString Name(const char* art) const { return GeheimspeicherName(QString::fromLatin1(art), Pfad()); }
};

// Writes the notes of both passwords into the settings file of the folder
// and of a user sub-folder, backs the folder up and checks that no trace
// of either password is in the archive, while the other settings are.
void SicherungOhnePasswoerter(const Datenordner& d, const GespeichertesPasswort& konto,
                              const GespeichertesPasswort& daten)
{
    ASSERT_TRUE(QDir(d.Pfad()).mkdir(QStringLiteral("anna@pc")));
    for (const QString& datei : {d.Pfad() + QStringLiteral("settings41.ini"),
                                 d.Pfad() + QStringLiteral("anna@pc/settings41.ini")}) {
        IniSpeicher ini;
        ASSERT_TRUE(ini.DateiSetzen(datei));
        IniSpeicher::Sammlung s(ini);
        ini.TextSetzen(QStringLiteral("Form3\\ServerURL_Text"), QStringLiteral("konto1"));
        ini.TextSetzen(QStringLiteral("Form3\\Benutzerpasswort_Hint"), konto.hint);
        ini.TextSetzen(QStringLiteral("Form3\\Datenpasswort_Hint"), daten.hint);
        ini.TextSetzen(QStringLiteral("Form3\\ProxyPasswort_Text"), StrToHexString(QStringLiteral("Proxy-Geheim-55")));
        ASSERT_TRUE(s.Beenden());
    }
    const QString archiv = d.ordner.filePath(QStringLiteral("sicherung.zip"));
    const SicherungsErgebnis e = CreateBackup(archiv, d.Pfad());
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    const std::map<QString, QByteArray> inhalte = Inhalte(archiv);
    ASSERT_EQ(inhalte.size(), 2u);
    QStringList formen{konto.hint, daten.hint};
    formen.removeAll(QString::fromLatin1(kImGeheimspeicher));
    for (const auto& [name, inhalt] : inhalte) {
        EXPECT_TRUE(inhalt.contains("ServerURL_Text=konto1"));
        for (const QByteArray& spur :
             Spuren({kKonto, kDaten, QStringLiteral("Proxy-Geheim-55")}, formen + QStringList{StrToHexString(QStringLiteral("Proxy-Geheim-55"))}))
            EXPECT_FALSE(inhalt.contains(spur)) << name.toStdString() << ": " << spur.toStdString();
        EXPECT_FALSE(inhalt.contains("passwort_Hint")) << inhalt.toStdString();
    }
    // The folder's own files keep what they held.
    EXPECT_TRUE(TestdateiLesen(d.Pfad() + QStringLiteral("settings41.ini")).contains("Datenpasswort_Hint="));
}

}  // namespace

TEST(PasswortspeicherOhneDienst, RueckfallformUndSicherungOhnePasswoerter)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    Datenordner d;
    QElapsedTimer uhr;
    uhr.start();
    const GespeichertesPasswort konto = PasswortSpeichern(kKonto, d.Name("Benutzerpasswort"), kSchluesselK);
    const GespeichertesPasswort daten = PasswortSpeichern(kDaten, d.Name("Datenpasswort"), kSchluesselD);
    EXPECT_LT(uhr.elapsed(), geheimspeicher::kGrenzeMs);
    for (const auto& [g, passwort, schluessel] :
         {std::tuple{konto, kKonto, kSchluesselK}, std::tuple{daten, kDaten, kSchluesselD}}) {
        EXPECT_TRUE(g.ohneGeheimspeicher);
        EXPECT_EQ(PasswortAusSpeicherform(g.hint, schluessel), passwort);
        const GespeichertesPasswort gelesen = PasswortLesen(g.hint, QStringLiteral("egal"), schluessel);
        EXPECT_EQ(gelesen.passwort, passwort);
        EXPECT_EQ(gelesen.hint, g.hint);
        EXPECT_TRUE(gelesen.ohneGeheimspeicher);
    }
    SicherungOhnePasswoerter(d, konto, daten);
}

TEST(PasswortspeicherMitDienst, SpeichertLiestUndEntferntBeidePasswoerter)
{
    if (qEnvironmentVariableIsEmpty("TAVIRO_GEHEIMDIENST"))
        GTEST_SKIP() << "braucht einen Secret Service: läuft als CTest-Test Passwortspeicher.MitGeheimdienst "
                        "(dbus-run-session und gnome-keyring-daemon)";
    Datenordner d;
    const QString nameK = d.Name("Benutzerpasswort");
    const QString nameD = d.Name("Datenpasswort");

    // An older settings file: the fallback forms move into the store.
    const QString altK = PasswortSpeicherform(kKonto, kSchluesselK);
    const QString altD = PasswortSpeicherform(kDaten, kSchluesselD);
    const GespeichertesPasswort konto = PasswortLesen(altK, nameK, kSchluesselK);
    const GespeichertesPasswort daten = PasswortLesen(altD, nameD, kSchluesselD);
    for (const auto& [g, passwort, name] : {std::tuple{konto, kKonto, nameK}, std::tuple{daten, kDaten, nameD}}) {
        EXPECT_FALSE(g.ohneGeheimspeicher);
        EXPECT_EQ(g.passwort, passwort);
        EXPECT_EQ(g.hint, QString::fromLatin1(kImGeheimspeicher));
        const geheimspeicher::Gelesen imSpeicher = geheimspeicher::Lesen(name);
        EXPECT_EQ(imSpeicher.ausgang, geheimspeicher::Ausgang::Ok);
        EXPECT_EQ(imSpeicher.wert, passwort);
        // Read again through the note, and through no note at all (a
        // settings file restored from a backup).
        EXPECT_EQ(PasswortLesen(g.hint, name, QString()).passwort, passwort);
        EXPECT_EQ(PasswortLesen(QString(), name, QString()).passwort, passwort);
    }
    // Another data folder keeps its own.
    Datenordner anderer;
    EXPECT_EQ(geheimspeicher::Lesen(anderer.Name("Datenpasswort")).ausgang, geheimspeicher::Ausgang::NichtGefunden);

    SicherungOhnePasswoerter(d, konto, daten);

    // A new password replaces the old one; an empty one removes it.
    EXPECT_EQ(PasswortSpeichern(QStringLiteral("neu"), nameD, kSchluesselD).hint, QString::fromLatin1(kImGeheimspeicher));
    EXPECT_EQ(geheimspeicher::Lesen(nameD).wert, QStringLiteral("neu"));
    for (const QString& name : {nameK, nameD}) {
        const GespeichertesPasswort leer = PasswortSpeichern(QString(), name, QString());
        EXPECT_TRUE(leer.hint.isEmpty());
        EXPECT_FALSE(leer.ohneGeheimspeicher);
        EXPECT_EQ(geheimspeicher::Lesen(name).ausgang, geheimspeicher::Ausgang::NichtGefunden);
        EXPECT_TRUE(PasswortLesen(QString::fromLatin1(kImGeheimspeicher), name, QString()).passwort.isEmpty());
    }
}
