// The settings window: every stored property survives the settings file,
// missing values keep their defaults, stored values are clamped to their
// ranges, and the window's keys and interlocks behave.
#include "dateihilfe.h"
#include "dialogs/einstellungsfenster.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The file is opened without the text flag, so line ends arrive as the bytes on disk and the tests
// can check for \r\n. A file that can't be opened gives an empty array, just like an empty one.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a stored property through the control's own typed interface.
QVariant Lesen(const TForm3& f, const GespeicherteEigenschaft& e)
{
    // The lookup goes by object name, not by member name. The two can differ: Bundesland_versteckt
    // is found as "_Bundesland".
    const QObject* o = f.findChild<QObject*>(QLatin1String(e.komponente));
    if (!o)
        return {};
    const QByteArray art(e.eigenschaft);
    // Tag and Hint come first because a control of whatever class can carry them. KatDefault is a
    // combo box, yet its stored property is the Tag; a test on the class first would read its
    // current index instead.
    if (art == "Tag")
        return TagVon(o);
    if (art == "Hint")
        return HintVon(o);
    if (art == "Checked" || art == "Down")
        return qobject_cast<const QAbstractButton*>(o)->isChecked();
    // Both names stand for a number, held by a spin box or by a slider. The spin box is tried
    // first; what is left is taken to be a slider, so a table row with one of these names on
    // another class would end in a null pointer here.
    if (art == "Value" || art == "Position") {
        if (auto* s = qobject_cast<const QSpinBox*>(o))
            return s->value();
        return qobject_cast<const QAbstractSlider*>(o)->value();
    }
    if (art == "ItemIndex")
        return qobject_cast<const QComboBox*>(o)->currentIndex();
    if (art == "TabIndex")
        return qobject_cast<const QTabWidget*>(o)->currentIndex();
    // What remains are text properties, whose name in the file depends on the control
    // (ProxyServer_Text, AutoBackupLastBackup_Caption). The class decides which getter supplies
    // the text.
    if (auto* l = qobject_cast<const QLineEdit*>(o))
        return l->text();
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    // An invalid value marks a row that fits no control. TabelleNenntNurVorhandeneSteuerelemente
    // relies on this to find wrong rows.
    return {};
}

// Writes a value where Lesen would find it. The component must exist, as the result of the lookup
// is used unchecked. Tag, Hint, Checked and Down are decided by name before the class is looked
// at, so that a Tag of 2 for a combo box does not select its third item.
void Setzen(TForm3& f, const GespeicherteEigenschaft& e, const QVariant& v)
{
    QObject* o = f.findChild<QObject*>(QLatin1String(e.komponente));
    const QByteArray art(e.eigenschaft);
    if (art == "Tag")
        TagSetzen(o, v.toInt());
    else if (art == "Hint")
        HintSetzen(o, v.toString());
    else if (art == "Checked" || art == "Down")
        qobject_cast<QAbstractButton*>(o)->setChecked(v.toBool());
    else if (auto* s = qobject_cast<QSpinBox*>(o))
        s->setValue(v.toInt());
    else if (auto* r = qobject_cast<QAbstractSlider*>(o))
        r->setValue(v.toInt());
    else if (auto* c = qobject_cast<QComboBox*>(o))
        c->setCurrentIndex(v.toInt());
    else if (auto* t = qobject_cast<QTabWidget*>(o))
        t->setCurrentIndex(v.toInt());
    else if (auto* l = qobject_cast<QLineEdit*>(o))
        l->setText(v.toString());
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(v.toString());
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(v.toString());
}

// A value of the property's type that differs from its default.
QVariant AndererWert(const GespeicherteEigenschaft& e, int n)
{
    // A number moves up by 1 to 3, depending on n, and stops at the maximum; a default already at
    // the maximum goes to the minimum instead. With default 10, maximum 240 and n = 0 the result
    // is 10 + 1 + 0 = 11, with n = 2 it is 13. The value differs from the default as long as the
    // range holds more than one number.
    switch (e.art) {
    case EigenschaftsArt::Bool: return e.vorgabeZahl == 0;
    case EigenschaftsArt::Zahl: return e.vorgabeZahl == e.max ? e.min : std::min(e.max, e.vorgabeZahl + 1 + n % 3);
    case EigenschaftsArt::Text:
        // The blanks at both ends, the umlauts, the quotation marks and the $data$ marker are what
        // a settings file could lose or change on the way. The component name makes the texts of
        // different controls distinct, so a mix-up between two keys shows.
        return QStringLiteral(" Wert %1 mit äöü, \"Anführung\" und $data$/x ").arg(QLatin1String(e.komponente));
    }
    return {};
}

QMap<QString, QVariant> Zustand(const TForm3& f)
{
    // The key is the one used in the settings file, so two windows can be compared property by
    // property, and a failing comparison names the entry that was lost.
    QMap<QString, QVariant> z;
    for (const GespeicherteEigenschaft& e : TForm3::GespeicherteEigenschaften())
        z[EigenschaftsSchluessel(e)] = Lesen(f, e);
    return z;
}

class Form3Test : public ::testing::Test {
protected:
    // dir has to stay above datei: members are initialised in the order of declaration, and the
    // path in datei is built from dir. Each test gets a new folder, so no settings file exists
    // until a test writes one.
    QTemporaryDir dir;
    QString datei = dir.filePath(QStringLiteral("settings41.ini"));
    QStringList meldungen;

    // Each call makes a separate store over the same file, which lets a test write with one and
    // read back with another. The message handler is set before the file name, so that a message
    // raised while the file is taken over also lands in meldungen. The tests declare the store
    // before the window, so the window is destroyed first and can still save.
    std::unique_ptr<IniSpeicher> Speicher()
    {
        auto s = std::make_unique<IniSpeicher>();
        s->FehlerMeldenMit([this](const QString& m) { meldungen << m; });
        s->DateiSetzen(datei);
        return s;
    }
};

TEST_F(Form3Test, TabelleNenntNurVorhandeneSteuerelemente)
{
    // A window without a store works too; it then shows its defaults.
    TForm3 f(nullptr);
    const auto tabelle = TForm3::GespeicherteEigenschaften();
    // 83 in the table plus the two server hosts and the default category;
    // the proxy password is stored apart, encrypted.
    EXPECT_EQ(tabelle.size(), 86u);
    EXPECT_TRUE(VorgabenSetzen(&f, tabelle).isEmpty());
    // Lesen gives a valid value only if the component is found and its class suits the property,
    // so this loop checks both for each row of the table.
    for (const GespeicherteEigenschaft& e : tabelle)
        EXPECT_TRUE(Lesen(f, e).isValid()) << e.komponente << "." << e.eigenschaft;
    // Members carry the names the other windows use.
    EXPECT_EQ(f.WeckerMinuten->objectName(), QStringLiteral("WeckerMinuten"));
    EXPECT_EQ(f.SynchronisationAktiv->objectName(), QStringLiteral("SynchronisationAktiv"));
    EXPECT_EQ(f.Bundesland_versteckt->objectName(), QStringLiteral("_Bundesland"));
    EXPECT_EQ(f.objectName(), QStringLiteral("Form3"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Einstellungen"));
}

// The loop compares the window with the table, so a wrong number in the table itself would pass
// there. The fixed values after it pin some defaults and ranges independently of the table.
TEST_F(Form3Test, VorgabenUndBereicheOhneEinstellungsdatei)
{
    TForm3 f(nullptr);
    for (const GespeicherteEigenschaft& e : TForm3::GespeicherteEigenschaften()) {
        const QVariant v = Lesen(f, e);
        if (e.art == EigenschaftsArt::Text)
            EXPECT_EQ(v.toString(), QString::fromUtf8(e.vorgabeText)) << e.komponente;
        else if (e.art == EigenschaftsArt::Bool)
            EXPECT_EQ(v.toBool(), e.vorgabeZahl != 0) << e.komponente;
        else
            EXPECT_EQ(v.toInt(), e.vorgabeZahl) << e.komponente << "." << e.eigenschaft;
    }
    // From here on the expected values are written out. A deliberate change of a default or a
    // range has to be made here as well.
    EXPECT_EQ(f.WeckerMinuten->value(), 15);
    EXPECT_EQ(f.WeckerMinuten->minimum(), 1);
    EXPECT_EQ(f.WeckerMinuten->maximum(), 1000000);
    EXPECT_EQ(f.AnzeigeMonate->minimum(), 1);
    EXPECT_EQ(f.AnzeigeMonate->maximum(), 240);
    EXPECT_EQ(f.AnzTageErinnern->maximum(), 14);
    EXPECT_EQ(f.DHGAlpha->minimum(), 1);
    EXPECT_EQ(f.HeuteYOffset->minimum(), -10000);
    EXPECT_TRUE(f.ShowKWNummern->isChecked());
    EXPECT_TRUE(f.DHGClearOnClose->isChecked());
    EXPECT_FALSE(f.DHGonClose->isChecked());
    EXPECT_EQ(TagVon(f.CBAutostart), 17);
    EXPECT_EQ(TagVon(f.Image1), 100);
    EXPECT_EQ(f.autobackupPath->text(), QStringLiteral("$data$/Sicherungen"));
    for (const QLineEdit* feld : {f.ProxyServer, f.ProxyPort, f.ProxyUsername, f.ProxyPasswort})
        EXPECT_TRUE(feld->text().isEmpty()) << feld->objectName().toStdString();
    EXPECT_EQ(f.KatDefault->currentText(), QStringLiteral("Keine Kategorie"));
    EXPECT_TRUE(f.LastServerResponse->toPlainText().isEmpty());
    EXPECT_EQ(f.LastServerResponse->placeholderText(), QStringLiteral("Letzte Server-Antwort"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Anzeigebereich: 10 Monate"));
    EXPECT_FALSE(f.SilentModeAlwaysClose->isEnabled());
    // isHidden is asked because the window is not shown in this test: isVisible would be false for
    // every control, while isHidden is true for a child only if it was hidden explicitly.
    EXPECT_TRUE(f.BulletforNormalT->isHidden());
    EXPECT_TRUE(f.GroupBoxAlteDaten->isHidden());
}

// Changes each stored property, saves, and compares the state of a second window loaded from the
// file with the state before saving. Afterwards no message may have been reported.
TEST_F(Form3Test, JedeGespeicherteEigenschaftUeberlebtDieDatei)
{
    QMap<QString, QVariant> vorher;
    {
        auto s = Speicher();
        TForm3 f(s.get());
        int n = 0;
        // The running number varies the step between neighbouring numbers. The check for
        // AnzeigeMonate_Value=11 below depends on it: 10 + 1 + n % 3 is 11 only where n is a
        // multiple of three, so inserting or moving rows above that entry can change the expected
        // number.
        for (const GespeicherteEigenschaft& e : TForm3::GespeicherteEigenschaften())
            Setzen(f, e, AndererWert(e, n++));
        f.ProxyPasswort->setText(QStringLiteral("geheim!"));
        // The holiday flag strings and list indices are taken from their
        // lists when the window saves.
        f.SpecialFT->item(2)->setCheckState(Qt::Checked);
        // Called by hand before the snapshot, because this step replaces some of the values the
        // loop has just set. Without it the snapshot would hold values that never reach the file,
        // and the comparison at the end would fail.
        f.JvFormStorage1BeforeSavePlacement();
        vorher = Zustand(f);
        ASSERT_TRUE(f.EinstellungenSpeichern());
    }
    const QString text = QString::fromUtf8(Inhalt(datei));
    EXPECT_TRUE(text.contains(QStringLiteral("[Form3]\r\n"))) << text.toStdString();
    // The \r\n on both sides makes the text match a complete line, so neither a longer key with
    // the same ending nor a longer number such as 110 is accepted.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAnzeigeMonate_Value=11\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nShowKWNummern_Checked=FALSE\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("geheim"))) << "proxy password in plain";
    // Together with the check before it: the password's key is in the file, but its plain text is
    // not.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nProxyPasswort_Text="))) << text.toStdString();

    auto s = Speicher();
    TForm3 neu(s.get());
    const auto nachher = Zustand(neu);
    // A key missing from the second window gives an invalid value here and so counts as a
    // difference.
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
        EXPECT_EQ(nachher.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(neu.ProxyPasswort->text(), QStringLiteral("geheim!"));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Form3Test, VoreingestellteKategorieUeberlebtDenNeustart)
{
    const QStringList kategorien = {QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau")};
    {
        auto s = Speicher();
        TForm3 f(s.get());
        f.KatDefault->addItems(kategorien);
        // The choice is stored as an index in the Tag of KatDefault, not as a name: index 2
        // becomes KatDefault_Tag=2 in the file.
        f.KatDefault->setCurrentIndex(2);
        ASSERT_TRUE(f.EinstellungenSpeichern());
    }
    EXPECT_TRUE(QString::fromUtf8(Inhalt(datei)).contains(QStringLiteral("\r\nKatDefault_Tag=2\r\n")));
    auto s = Speicher();
    TForm3 neu(s.get());
    // The new window has not been given the category names yet, so the index is read from the Tag
    // and not from the combo box's current item. Saving in this state must not replace the 2 with
    // the index of whatever the box shows at the moment.
    EXPECT_EQ(TagVon(neu.KatDefault), 2);
    // A save before the names are loaded again keeps the choice.
    ASSERT_TRUE(neu.EinstellungenSpeichern());
    auto s2 = Speicher();
    TForm3 danach(s2.get());
    EXPECT_EQ(TagVon(danach.KatDefault), 2);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Form3Test, FehlendeWerteBehaltenIhreVorgabe)
{
    // The section exists but holds a single key, so this is about missing entries rather than a
    // missing file. WeckerMinuten takes the stored 30 in place of its default 15, the others stay
    // as they were built.
    TestdateiSchreiben(datei, "[Form3]\r\nWeckerMinuten_Value=30\r\n");
    auto s = Speicher();
    TForm3 f(s.get());
    EXPECT_EQ(f.WeckerMinuten->value(), 30);
    EXPECT_TRUE(f.ShowKWNummern->isChecked());
    EXPECT_EQ(f.AnzeigeMonate->value(), 10);
    EXPECT_EQ(f.AutoBackupLastBackup->text(), QStringLiteral("01.01.2000"));
    EXPECT_TRUE(f.ProxyPasswort->text().isEmpty());
}

TEST_F(Form3Test, ProxyFelderZeigenKeineEigenenNamen)
{
    // A stored text equal to the control's own name counts as no entry:
    // ProxyServer_Text=ProxyServer gives an empty field. Other texts, like "anna", are taken as
    // they are.
    TestdateiSchreiben(datei, "[Form3]\r\nProxyServer_Text=ProxyServer\r\nProxyPort_Text=ProxyPort\r\n"
                              "ProxyUsername_Text=anna\r\n");
    auto s = Speicher();
    TForm3 f(s.get());
    EXPECT_TRUE(f.ProxyServer->text().isEmpty());
    EXPECT_TRUE(f.ProxyPort->text().isEmpty());
    EXPECT_EQ(f.ProxyUsername->text(), QStringLiteral("anna"));
}

TEST_F(Form3Test, GespeicherteWerteWerdenAufIhrenBereichBegrenzt)
{
    // Numbers outside the range go to the nearer limit: 0 minutes become 1, an alpha of 500
    // becomes 100, item 7 becomes 3 and tab -3 becomes 0. Text that is no number, like "abc",
    // leaves the default of 15 days. For the check boxes "yes" gives checked and "n" unchecked.
    TestdateiSchreiben(datei,
              "[Form3]\r\nWeckerMinuten_Value=0\r\nDHGAlpha_Value=500\r\nAnzTageErinnern_Position=99\r\n"
              "welcherRand_ItemIndex=7\r\nJvPageControl1_TabIndex=-3\r\nAnzeigeMonate_Value=100000\r\n"
              "DHGDays_Value=abc\r\nsound_Checked=yes\r\nShowKWNummern_Checked=n\r\nuseSSL_Checked=vielleicht\r\n");
    auto s = Speicher();
    TForm3 f(s.get());
    EXPECT_EQ(f.WeckerMinuten->value(), 1);
    EXPECT_EQ(f.DHGAlpha->value(), 100);
    EXPECT_EQ(f.AnzTageErinnern->value(), 14);
    EXPECT_EQ(f.welcherRand->currentIndex(), 3);
    EXPECT_EQ(f.JvPageControl1->currentIndex(), 0);
    EXPECT_EQ(f.AnzeigeMonate->value(), 240);
    // The caption has to follow the limited value, not the 100000 from the file.
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Anzeigebereich: 240 Monate"));
    EXPECT_EQ(f.DHGDays->value(), 15);
    EXPECT_TRUE(f.sound->isChecked());
    EXPECT_FALSE(f.ShowKWNummern->isChecked());
    EXPECT_TRUE(f.useSSL->isChecked());
}

TEST_F(Form3Test, FremdeSchluesselBleibenBeimSpeichernErhalten)
{
    // One foreign section and one unknown key inside the window's own section; saving has to leave
    // both alone.
    TestdateiSchreiben(datei, "[Form1]\r\nX=2\r\n\r\n[Form3]\r\nUnbekannt=abc\r\nWeckerMinuten_Value=30\r\n");
    auto s = Speicher();
    {
        TForm3 f(s.get());
        f.WeckerMinuten->setValue(31);
        ASSERT_TRUE(f.EinstellungenSpeichern());
    }
    const QString text = QString::fromUtf8(Inhalt(datei));
    EXPECT_TRUE(text.contains(QStringLiteral("[Form1]\r\nX=2\r\n"))) << text.toStdString();
    // The match spans three lines in a row, so it also checks that the unknown key keeps its place
    // and that the changed value replaces the old line instead of being added as a second one.
    EXPECT_TRUE(text.contains(QStringLiteral("[Form3]\r\nUnbekannt=abc\r\nWeckerMinuten_Value=31\r\n"))) << text.toStdString();
}

TEST_F(Form3Test, KlarGespeichertesProxyPasswortWirdUebernommenUndVerschluesselt)
{
    // A password stored in plain text is still read. The next save writes it encrypted under the
    // same settings, and a later window gets the same text back.
    TestdateiSchreiben(datei, "[Form3]\r\nProxyPasswort_Text=alt123\r\n");
    auto s = Speicher();
    {
        TForm3 f(s.get());
        EXPECT_EQ(f.ProxyPasswort->text(), QStringLiteral("alt123"));
        f.EinstellungenSpeichern();
    }
    EXPECT_FALSE(Inhalt(datei).contains("alt123"));
    // A new store makes sure that the password comes from the file and not from what the first
    // store still holds in memory.
    auto s2 = Speicher();
    TForm3 neu(s2.get());
    EXPECT_EQ(neu.ProxyPasswort->text(), QStringLiteral("alt123"));
}

TEST_F(Form3Test, SchreibgeschuetzteDateiWirdBeimSchliessenGemeldet)
{
    const QByteArray original("[Form3]\r\nWeckerMinuten_Value=30\r\n");
    TestdateiSchreiben(datei, original);
    // Taking away the write permission makes the save on closing fail. The window closes all the
    // same, the user gets a message, and the file keeps its old content byte for byte.
    QFile::setPermissions(datei, QFileDevice::ReadOwner);
    auto s = Speicher();
    TForm3 f(s.get());
    f.show();
    f.WeckerMinuten->setValue(45);
    f.close();
    EXPECT_FALSE(f.isVisible());
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.back().contains(QStringLiteral("schreibgeschützt")));
    EXPECT_EQ(Inhalt(datei), original);
    // The permission is given back while f, s and dir still exist. Their destructors run after
    // this line, and the window saves once more when it is destroyed.
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Form3Test, SchliessenSpeichertUndMeldetDemHauptfenster)
{
    auto s = Speicher();
    TForm3 f(s.get());
    // The spies add up over both closings in this test. That is why the later count of 1 for the
    // holiday signal means that the second closing sent it and the first did not.
    QSignalSpy wecker(&f, &TForm3::WeckerNeuStellen);
    QSignalSpy maus(&f, &TForm3::MausRandUeberwachen);
    QSignalSpy feiertage(&f, &TForm3::FeiertagsauswahlGeaendert);
    QSignalSpy bereich(&f, &TForm3::AnzeigebereichGeaendert);
    f.show();
    f.DoMouseRestore->setChecked(true);
    f.WeckerMinuten->setValue(42);
    // Escape closes the window like the button does and keeps the changes: the 42 must be in the
    // file afterwards. It does not act as a cancel.
    QTest::keyClick(f.WeckerMinuten, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(wecker.count(), 1);
    ASSERT_EQ(maus.count(), 1);
    // The signal carries the state of DoMouseRestore, so the receiver can switch the watching on
    // or off from its argument.
    EXPECT_TRUE(maus.at(0).at(0).toBool());
    EXPECT_EQ(feiertage.count(), 0);
    EXPECT_EQ(bereich.count(), 0);
    EXPECT_TRUE(Inhalt(datei).contains("WeckerMinuten_Value=42"));

    // A changed holiday choice makes the close rebuild the list.
    f.show();
    EXPECT_EQ(TagVon(f.Bundesland2), 0);
    // Changing the Tag from 0 to 17 is the changed holiday choice. Closing compares it with the
    // earlier state and then sends both the holiday signal and the one for the display range.
    TagSetzen(f.Bundesland2, 17);
    f.dxButton1->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(feiertage.count(), 1);
    EXPECT_EQ(bereich.count(), 1);
}

TEST_F(Form3Test, EnterImKategorienfeldIstEinZeilenumbruch)
{
    TForm3 f(nullptr);
    f.show();
    // What Enter does depends on the page and the field that has the focus, so each case brings
    // its page to the front first. The case that closes the window has to be the last, as the two
    // before it need it open.
    f.JvPageControl1->setCurrentWidget(f.TabSheet9);
    f.ListKat->setPlainText(QStringLiteral("Rot"));
    f.ListKat->moveCursor(QTextCursor::End);
    f.ListKat->setFocus();
    QTest::keyClick(f.ListKat, Qt::Key_Return);
    QTest::keyClicks(f.ListKat, QStringLiteral("Gelb"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ListKat->toPlainText(), QStringLiteral("Rot\nGelb"));

    // On the Debug page Enter stays in its field.
    f.JvPageControl1->setCurrentWidget(f.TabSheet6);
    QTest::keyClick(f.ProxyServer, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());

    // Elsewhere Enter closes the window.
    f.JvPageControl1->setCurrentWidget(f.TabSheet4);
    QTest::keyClick(f.WeckerMinuten, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Form3Test, TastenF1F9F10)
{
    TForm3 f(nullptr);
    int hilfe = 0;
    // Replaces the opening of the help with a counter, so that nothing outside the window is
    // started.
    f.HilfeOeffnen = [&](const HilfeStelle&) { ++hilfe; };
    QSignalSpy programm(f.Button6, &QPushButton::clicked);
    QSignalSpy daten(f.Button7, &QPushButton::clicked);
    f.show();
    // The keys go to a check box, not to the window itself, so the test also covers that they work
    // while a child control has the focus. F1 asks for help, F9 clicks Button6 and F10 clicks
    // Button7; none of them closes the window.
    QTest::keyClick(f.ShowKWNummern, Qt::Key_F1);
    QTest::keyClick(f.ShowKWNummern, Qt::Key_F9);
    QTest::keyClick(f.ShowKWNummern, Qt::Key_F10);
    EXPECT_EQ(hilfe, 1);
    EXPECT_EQ(programm.count(), 1);
    EXPECT_EQ(daten.count(), 1);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(Form3Test, BeendenUndMinimierenSchliessenEinanderAus)
{
    TForm3 f(nullptr);
    // Checking either box unchecks the other, tried here in both directions. SilentModeAlwaysClose
    // can be used only while SilentMode is checked, so it must be disabled again when HideMode
    // switches SilentMode off.
    f.HideMode->setChecked(true);
    f.SilentMode->setChecked(true);
    EXPECT_FALSE(f.HideMode->isChecked());
    EXPECT_TRUE(f.SilentModeAlwaysClose->isEnabled());
    f.HideMode->setChecked(true);
    EXPECT_FALSE(f.SilentMode->isChecked());
    EXPECT_FALSE(f.SilentModeAlwaysClose->isEnabled());
}

TEST_F(Form3Test, TageImVorausText)
{
    TForm3 f(nullptr);
    // Only 1 takes the singular; 0 takes the plural like 2 does. 14 is the upper end of the
    // slider's range.
    const std::pair<int, const char*> faelle[] = {
        {0, "0 Tage im Voraus anzeigen"}, {1, "1 Tag im Voraus anzeigen"},
        {2, "2 Tage im Voraus anzeigen"}, {14, "14 Tage im Voraus anzeigen"},
    };
    for (const auto& [n, text] : faelle) {
        f.AnzTageErinnern->setValue(n);
        EXPECT_EQ(f.Label4->text(), QLatin1String(text)) << n;
    }
}

TEST_F(Form3Test, AnzeigeoptionenVerlangenNeuesZeichnen)
{
    TForm3 f(nullptr);
    QSignalSpy zeichnen(&f, &TForm3::AnzeigeNeuZeichnen);
    QSignalSpy heute(&f, &TForm3::HeuteZeileGeaendert);
    // setChecked signals only a real change. ShowKWNummern is checked by default, so it has to be
    // unchecked here to count. The first two changes give the expected 2, the third adds nothing.
    f.ShowKWNummern->setChecked(false);
    f.ShowTagesnummern->setChecked(true);
    f.ErledigteTermineGrau->setChecked(true);  // read at the next build, no repaint of its own
    EXPECT_EQ(zeichnen.count(), 2);
    // The offset of today's line has a signal of its own.
    f.HeuteYOffset->setValue(5);
    EXPECT_EQ(heute.count(), 1);
}

TEST_F(Form3Test, SeitenInIhrerReihenfolgeWaehlbar)
{
    TForm3 f(nullptr);
    // The doubled ampersand is how Qt writes a visible one in a tab title; a single one would mark
    // a shortcut key.
    const QStringList titel = {QStringLiteral("Darstellung"), QStringLiteral("Start && Ende"),
                               QStringLiteral("Als Desktophintergrund"), QStringLiteral("Feiertage && Co."),
                               QStringLiteral("Wecker"), QStringLiteral("Synchronisation"),
                               QStringLiteral("Wartung"), QStringLiteral("Kategorien"), QStringLiteral("Debug")};
    // Stops the test if the number of pages differs, since the loop takes the page index from the
    // expected titles.
    ASSERT_EQ(f.JvPageControl1->count(), titel.size());
    for (int i = 0; i < titel.size(); ++i)
        EXPECT_EQ(f.JvPageControl1->tabText(i), titel[i]);
    // The numbers in the member names do not follow the order of the tabs: index 5,
    // "Synchronisation", is TabSheet8.
    f.JvPageControl1->setCurrentIndex(5);
    EXPECT_EQ(f.JvPageControl1->currentWidget(), f.TabSheet8);
}

TEST_F(Form3Test, ProgrammendeSpeichertAuchNachFruehererSchliessung)
{
    {
        // The store must outlive the window, because the last two changes reach the file only when
        // the window is destroyed at the end of this block. Nothing in the test saves after them,
        // so the file is read after the block.
        auto s = Speicher();
        TForm3 f(s.get());
        f.AnzeigeMonate->setValue(24);
        f.show();
        f.close();
        // Written by other windows after the settings window was closed.
        f.AutoBackupLastBackup->setText(QStringLiteral("20.12.2026"));
        TagSetzen(f.NurEinmalTermineZeigen, 46376);
    }
    const QByteArray text = Inhalt(datei);
    EXPECT_TRUE(text.contains("AnzeigeMonate_Value=24"));
    EXPECT_TRUE(text.contains("AutoBackupLastBackup_Caption=20.12.2026"));
    EXPECT_TRUE(text.contains("NurEinmalTermineZeigen_Tag=46376"));
}

TEST_F(Form3Test, FensterlageWirdGespeichert)
{
    {
        auto s = Speicher();
        TForm3 f(s.get());
        f.show();
        f.move(30, 40);
        f.close();
    }
    // The position has a section of its own beside [Form3]. The check includes the order of the
    // lines: Left directly after the header, then Top.
    EXPECT_TRUE(Inhalt(datei).contains("[Form3\\Placement]\r\nLeft=30\r\nTop=40\r\n"));
    auto s = Speicher();
    TForm3 neu(s.get());
    // The position is already restored when the window has been built; it need not be shown for
    // that.
    EXPECT_EQ(neu.pos(), QPoint(30, 40));
}

TEST_F(Form3Test, NieGezeigtSchreibtKeineLage)
{
    // A session without the settings window must not pin it to the corner
    // of the screen at the next start.
    {
        // The counterpart to FensterlageWirdGespeichert: the save itself succeeds, but a window
        // that was not shown has no position worth keeping, so the section must be absent.
        auto s = Speicher();
        TForm3 f(s.get());
        EXPECT_TRUE(f.EinstellungenSpeichern());
    }
    EXPECT_FALSE(Inhalt(datei).contains("[Form3\\Placement]"));
}

}  // namespace
