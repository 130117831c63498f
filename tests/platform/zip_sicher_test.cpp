// The ZIP layer: archives written from files, and the safe extractor against
// hostile archives built here with libzip.
#include "dateihilfe.h"
#include "platform/zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <optional>

namespace {

// Name and content are plain bytes, so a test can store names with "..", backslashes or a drive
// letter just as they are.
struct RohEintrag {
    QByteArray name;
    QByteArray inhalt;
    std::optional<unsigned> unixModus;  // st_mode put into the external attributes
};

// An archive written by libzip with exactly the given names and attributes.
void RohesArchiv(const QString& pfad, const std::vector<RohEintrag>& eintraege)
{
    int code = 0;
    zip_t* a = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(a, nullptr);
    for (const RohEintrag& e : eintraege) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close. The entries must therefore live until then, which the reference parameter
        // ensures.
        zip_source_t* q = zip_source_buffer(a, e.inhalt.constData(), zip_uint64_t(e.inhalt.size()), 0);
        ASSERT_NE(q, nullptr);
        // On success the archive takes over the source. Without ZIP_FL_OVERWRITE a second entry
        // with the same name is an error, so the names of a case must differ.
        const zip_int64_t i = zip_file_add(a, e.name.constData(), q, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << e.name.constData() << ": " << zip_strerror(a);
        if (e.unixModus) {
            // The Unix mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF
            // and is stored as 0xA1FF0000.
            ASSERT_EQ(zip_file_set_external_attributes(a, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, *e.unixModus << 16), 0);
        }
    }
    ASSERT_EQ(zip_close(a), 0);
}

// Gives the files below a folder as relative paths. The list is sorted because the iterator
// promises no order; folders do not appear, so an empty target folder adds nothing.
QStringList AlleDateien(const QString& ordner)
{
    QStringList namen;
    // Hidden and System bring in dot files, broken links and FIFOs too, so that a stray item of
    // such a kind would also show up.
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        namen << QDir(ordner).relativeFilePath(it.next());
    namen.sort();
    return namen;
}

}  // namespace

TEST(ZipArchiv, SchreibenUndSicherEntpackenGebenDieDateienZurueck)
{
    QTemporaryDir tmp;
    TestdateiSchreiben(tmp.filePath("q/termine.dat"), QByteArray("\xEF\xBB\xBF[]", 5));
    TestdateiSchreiben(tmp.filePath("q/benutzer/settings41.ini"), "[Form3]\r\nx=1\r\n");
    TestdateiSchreiben(tmp.filePath("q/Notiz äöü.txt"), "Inhalt");
    const QString archiv = tmp.filePath("a.zip");
    const auto e = zipdatei::ArchivSchreiben(archiv, {{"termine.dat", tmp.filePath("q/termine.dat")},
                                                      {"benutzer/settings41.ini", tmp.filePath("q/benutzer/settings41.ini")},
                                                      {QStringLiteral("Notiz äöü.txt"), tmp.filePath("q/Notiz äöü.txt")}});
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(archiv).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "archives are readable by the owner only";

    const auto namen = zipdatei::ArchivNamen(archiv);
    ASSERT_TRUE(namen.ok);
    // The names come back in the order in which they were passed to the writer, not sorted.
    EXPECT_EQ(namen.dateien, (QStringList{"termine.dat", "benutzer/settings41.ini", QStringLiteral("Notiz äöü.txt")}));

    QDir().mkpath(tmp.filePath("z"));
    const auto x = zipdatei::SicherEntpacken(archiv, tmp.filePath("z"));
    ASSERT_TRUE(x.ok) << x.fehler.toStdString();
    EXPECT_EQ(TestdateiLesen(tmp.filePath("z/termine.dat")), QByteArray("\xEF\xBB\xBF[]", 5));
    EXPECT_EQ(TestdateiLesen(tmp.filePath("z/benutzer/settings41.ini")), QByteArray("[Form3]\r\nx=1\r\n"));
    EXPECT_EQ(TestdateiLesen(tmp.filePath("z/Notiz äöü.txt")), QByteArray("Inhalt"));
}

// A large entry file is deflated, not stored, and comes back byte for byte.
TEST(ZipArchiv, GrosseDateiWirdKomprimiertUndKommtGleichZurueck)
{
    QTemporaryDir tmp;
    QByteArray inhalt;
    // The loop stops by size, not by count. The product wraps as an unsigned number and scatters
    // the "Termin" values (i = 1 gives 427799, written as 68717), so the records differ while
    // their fixed parts still compress well.
    for (int i = 0; inhalt.size() < 4 * 1024 * 1024; ++i)
        inhalt += "{\"Typ\":0,\"Datum\":" + QByteArray::number(40000 + i % 9000) + ",\"Termin\":\"" +
                  QByteArray::number(i * 2654435761u % 1000003, 16) + "\"},\r\n";
    TestdateiSchreiben(tmp.filePath("q/termine.dat"), inhalt);
    const QString archiv = tmp.filePath("a.zip");
    const auto e = zipdatei::ArchivSchreiben(archiv, {{"termine.dat", tmp.filePath("q/termine.dat")}});
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();

    int code = 0;
    zip_t* a = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(a, nullptr);
    zip_stat_t st;
    zip_stat_init(&st);
    ASSERT_EQ(zip_stat_index(a, 0, 0, &st), 0);
    // The numbers in st are copies and remain usable after this call; st.name would not.
    zip_discard(a);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(st.size, zip_uint64_t(inhalt.size()));
    EXPECT_LT(st.comp_size, st.size / 3) << "compressed " << st.comp_size << " of " << st.size;

    QDir().mkpath(tmp.filePath("z"));
    const auto x = zipdatei::SicherEntpacken(archiv, tmp.filePath("z"));
    ASSERT_TRUE(x.ok) << x.fehler.toStdString();
    // Compared inside EXPECT_TRUE so that a failure does not print both texts of 4 MiB.
    EXPECT_TRUE(TestdateiLesen(tmp.filePath("z/termine.dat")) == inhalt);
}

// The old file need not be a real archive: only its bytes are compared, to show that a failed run
// neither truncates nor replaces it.
TEST(ZipArchiv, EinFehlenderQuelldateiLaesstDasAlteArchivStehen)
{
    QTemporaryDir tmp;
    const QString archiv = tmp.filePath("a.zip");
    TestdateiSchreiben(archiv, "altes Archiv");
    const auto e = zipdatei::ArchivSchreiben(archiv, {{"x.txt", tmp.filePath("fehlt.txt")}});
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_EQ(TestdateiLesen(archiv), QByteArray("altes Archiv"));
}

// By default libzip leaves no file behind when an archive without entries is closed, so this case
// needs a check of its own.
TEST(ZipArchiv, LeeresArchivIstLesbar)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(zipdatei::ArchivSchreiben(tmp.filePath("leer.zip"), {}).ok);
    const auto namen = zipdatei::ArchivNamen(tmp.filePath("leer.zip"));
    EXPECT_TRUE(namen.ok) << namen.fehler.toStdString();
    EXPECT_TRUE(namen.dateien.isEmpty());
}

TEST(ZipArchiv, SichererNameWeistGefaehrlicheNamenAb)
{
    // Names are judged by their parts after "\" has become "/". Empty parts and "." are dropped,
    // so "sub//a.txt" becomes "sub/a.txt"; a part that is exactly ".." refuses the whole name,
    // even in "sub/..", which would stay inside, while "a..b.txt" is an ordinary name. A leading
    // slash or a drive letter is refused, also in "C:x.txt" without a slash, and so is a name of
    // which nothing remains.
    const struct {
        const char* name;
        const char* erwartet;  // nullptr = refused
    } faelle[] = {
        {"a.txt", "a.txt"},
        {"sub/a.txt", "sub/a.txt"},
        {"sub\\a.txt", "sub/a.txt"},
        {"./a.txt", "a.txt"},
        {"sub//a.txt", "sub/a.txt"},
        {"a..b.txt", "a..b.txt"},
        {"../a.txt", nullptr},
        {"sub/../../a.txt", nullptr},
        {"sub/..", nullptr},
        {"..\\a.txt", nullptr},
        {"sub\\..\\..\\a.txt", nullptr},
        {"/etc/passwd", nullptr},
        {"\\windows\\x.txt", nullptr},
        {"C:\\x.txt", nullptr},
        {"c:/x.txt", nullptr},
        {"C:x.txt", nullptr},
        {"", nullptr},
        {".", nullptr},
    };
    for (const auto& f : faelle) {
        const auto n = zipdatei::SichererName(QString::fromUtf8(f.name));
        if (f.erwartet) {
            ASSERT_TRUE(n.has_value()) << f.name;
            EXPECT_EQ(*n, QString::fromUtf8(f.erwartet)) << f.name;
        } else {
            EXPECT_FALSE(n.has_value()) << f.name;
        }
    }
}

TEST(ZipArchiv, FeindlicheArchiveWerdenGanzAbgewiesen)
{
    // The limits are, in order, the bytes per file, the bytes in total and the number of entries;
    // {} takes the defaults. In "zusammen zu gross" each file has 8 of 10 allowed bytes, but
    // together they have 16 of 12. "parent" and "zusammen zu gross" begin with an entry that is
    // acceptable by itself, and it must not be left behind either.
    const struct {
        const char* fall;
        std::vector<RohEintrag> eintraege;
        zipdatei::Grenzen grenzen;
    } faelle[] = {
        {"parent", {{"todo.txt", "ok", {}}, {"../boese.txt", "x", {}}}, {}},
        {"tiefes parent", {{"a/b/../../../boese.txt", "x", {}}}, {}},
        {"backslash parent", {{"..\\boese.txt", "x", {}}}, {}},
        {"absolut", {{"/tmp/boese.txt", "x", {}}}, {}},
        {"laufwerk", {{"C:\\boese.txt", "x", {}}}, {}},
        {"symlink", {{"todo.txt", "/etc/passwd", S_IFLNK | 0777}}, {}},
        {"fifo", {{"todo.txt", "", S_IFIFO | 0644}}, {}},
        {"zu gross", {{"todo.txt", QByteArray(100, 'x'), {}}}, {10, 1000, 10}},
        {"zusammen zu gross", {{"a.txt", QByteArray(8, 'x'), {}}, {"b.txt", QByteArray(8, 'x'), {}}}, {10, 12, 10}},
        {"zu viele", {{"a.txt", "1", {}}, {"b.txt", "2", {}}, {"c.txt", "3", {}}}, {10, 100, 2}},
    };
    for (const auto& f : faelle) {
        QTemporaryDir tmp;
        const QString archiv = tmp.filePath("feind.zip");
        RohesArchiv(archiv, f.eintraege);
        // The target lies three levels deep, so that a file escaping through ".." still lands
        // inside the temporary folder, where AlleDateien finds it. "a/b/../../../boese.txt", for
        // example, would end up in a/b beside the target.
        const QString ziel = tmp.filePath("a/b/ziel");
        QDir().mkpath(ziel);
        const auto e = zipdatei::SicherEntpacken(archiv, ziel, f.grenzen);
        EXPECT_FALSE(e.ok) << f.fall;
        EXPECT_FALSE(e.fehler.isEmpty()) << f.fall;
        EXPECT_EQ(AlleDateien(tmp.path()), QStringList{"feind.zip"}) << f.fall << ": nothing is written anywhere";
        // The absolute name points out of the temporary folder, so the listing above cannot see
        // it.
        EXPECT_FALSE(QFile::exists("/tmp/boese.txt")) << f.fall;
    }
}

TEST(ZipArchiv, RegulaereDateienMitOrdnereintraegenUndBackslashWerdenEntpackt)
{
    QTemporaryDir tmp;
    const QString archiv = tmp.filePath("gut.zip");
    RohesArchiv(archiv, {{"sub/", "", S_IFDIR | 0755},
                         {"sub\\Todo.txt", "zeile", S_IFREG | 0644},
                         {"termine.dat", "[]", {}}});
    const auto namen = zipdatei::ArchivNamen(archiv);
    // ArchivNamen leaves out the folder entry and reports names as stored, with the backslash;
    // only extraction turns it into a subfolder.
    EXPECT_EQ(namen.dateien, (QStringList{"sub\\Todo.txt", "termine.dat"}));
    QDir().mkpath(tmp.filePath("z"));
    const auto e = zipdatei::SicherEntpacken(archiv, tmp.filePath("z"));
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(AlleDateien(tmp.filePath("z")), (QStringList{"sub/Todo.txt", "termine.dat"}));
    EXPECT_EQ(TestdateiLesen(tmp.filePath("z/sub/Todo.txt")), QByteArray("zeile"));
}

TEST(ZipArchiv, KeinArchivGibtEineMeldung)
{
    QTemporaryDir tmp;
    TestdateiSchreiben(tmp.filePath("kein.zip"), "das ist kein ZIP");
    EXPECT_FALSE(zipdatei::ArchivNamen(tmp.filePath("kein.zip")).ok);
    QDir().mkpath(tmp.filePath("z"));
    const auto e = zipdatei::SicherEntpacken(tmp.filePath("kein.zip"), tmp.filePath("z"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(tmp.filePath("kein.zip")));
    EXPECT_FALSE(zipdatei::ArchivNamen(tmp.filePath("fehlt.zip")).ok);
}

namespace {

// Sets the uncompressed size of every item, in its local header and in the
// central directory, to `groesse`: an archive that lies about its sizes.
QByteArray GroessenGelogen(QByteArray archiv, quint32 groesse)
{
    // Overwrites four bytes in place, lowest byte first: 70000 is written as 70 11 01 00. The
    // length of the archive does not change, so later positions stay valid. Every match of the
    // signature is patched, so the packed data of a case must not contain it by chance.
    const auto setzen = [&archiv, groesse](const QByteArray& signatur, int versatz) {
        for (qsizetype i = archiv.indexOf(signatur); i >= 0; i = archiv.indexOf(signatur, i + 4))
            for (int b = 0; b < 4; ++b)
                archiv[i + versatz + b] = char((groesse >> (8 * b)) & 0xFF);
    };
    setzen(QByteArray("PK\x03\x04", 4), 22);
    setzen(QByteArray("PK\x01\x02", 4), 24);
    return archiv;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray DateiBytes(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name becomes part of the test name, so it may hold only letters, digits and underscores.
struct GroessenFall {
    const char* name;
    std::vector<RohEintrag> eintraege;
    zipdatei::Grenzen grenzen;
    std::optional<quint32> gelogeneGroesse;  // declared size written over the real one
    bool ok;
};

// Carries no state; it only ties the parameter type to the tests.
class ZipGroessen : public ::testing::TestWithParam<GroessenFall> {};

}  // namespace

TEST_P(ZipGroessen, NurWasDieGrenzenErlaubenWirdEntpackt)
{
    const GroessenFall& f = GetParam();
    QTemporaryDir tmp;
    const QString archiv = tmp.filePath("archiv.zip");
    RohesArchiv(archiv, f.eintraege);
    if (f.gelogeneGroesse) {
        // The archive is read completely before the next line overwrites the same path.
        const QByteArray gelogen = GroessenGelogen(DateiBytes(archiv), *f.gelogeneGroesse);
        TestdateiSchreiben(archiv, gelogen);
    }
    const QString ziel = tmp.filePath("ziel");
    QDir().mkpath(ziel);

    const auto e = zipdatei::SicherEntpacken(archiv, ziel, f.grenzen);

    if (f.ok) {
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        for (const RohEintrag& r : f.eintraege)
            EXPECT_EQ(TestdateiLesen(tmp.filePath("ziel/" + QString::fromUtf8(r.name))), r.inhalt);
        return;
    }
    EXPECT_FALSE(e.ok);
    // All refused cases share this one message, whether a limit was passed or the declared size
    // was wrong.
    EXPECT_EQ(e.fehler, QString::fromUtf8(zipdatei::kZuGrossOderBeschaedigt));
    EXPECT_EQ(AlleDateien(tmp.path()), QStringList{"archiv.zip"}) << "no item, not even a part of one, is left";
}

// With 70000 declared for 300000 bytes, an extractor that copies in smaller portions has already
// written some of them when the excess shows; that partial file must go too. 4 MiB of zeros are
// refused for their extreme packing ratio, 512 KiB of zeros are not, so the ratio counts only for
// larger entries. "GenauAnDenGrenzen" fills 500 of 500, 1000 of 1000 and 2 of 2: the limits
// themselves are still allowed.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ZipGroessen,
    ::testing::Values(
        GroessenFall{"GelogeneGroesse", {{"todo.txt", QByteArray(100000, 'x'), {}}}, {}, 10u, false},
        GroessenFall{"GelogeneGroesseZweitesStueck", {{"todo.txt", QByteArray(300000, 'x'), {}}}, {}, 70000u, false},
        GroessenFall{"ExtremGepackt", {{"todo.txt", QByteArray(4 * 1024 * 1024, '\0'), {}}}, {}, {}, false},
        GroessenFall{"ExtremGepacktUnterDerSchwelle", {{"todo.txt", QByteArray(512 * 1024, '\0'), {}}}, {}, {}, true},
        GroessenFall{"EintragUeberDerGrenze", {{"todo.txt", QByteArray(2000, 'x'), {}}}, {1000, 10000, 10}, {}, false},
        GroessenFall{"ZusammenUeberDerGrenze",
                     {{"a.txt", QByteArray(600, 'x'), {}}, {"b.txt", QByteArray(600, 'y'), {}}},
                     {1000, 1000, 10},
                     {},
                     false},
        GroessenFall{"ZuVieleEintraege",
                     {{"a.txt", "1", {}}, {"b.txt", "2", {}}, {"c.txt", "3", {}}},
                     {10, 100, 2},
                     {},
                     false},
        GroessenFall{"GenauAnDenGrenzen",
                     {{"a.txt", QByteArray(500, 'x'), {}}, {"b.txt", QByteArray(500, 'y'), {}}},
                     {500, 1000, 2},
                     {},
                     true}),
    [](const ::testing::TestParamInfo<GroessenFall>& i) { return std::string(i.param.name); });

TEST(ZipArchiv, VorgabegrenzenSindDieZugesagten)
{
    // Has no initialiser, so the values checked are the type's own defaults, the same ones that {}
    // selects in the tables above.
    const zipdatei::Grenzen g;
    EXPECT_EQ(g.maxGesamt, qint64(512) * 1024 * 1024);
    // A larger limit per file could never take effect, because the total would stop the extraction
    // first.
    EXPECT_LE(g.maxDatei, g.maxGesamt);
}
