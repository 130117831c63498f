/*
 * Builds zip archives in memory and unpacks them into a folder, reporting failures as German
 * texts. For writing, the source files are read into byte arrays, packed by libzip into a buffer
 * source, read back after zip_close and handed to sicheresschreiben in one piece. Unpacking runs
 * in two passes: the first turns the items into a plan with checked names and sizes, the second
 * writes that plan. Libzip handles sit in unique pointers so that early returns free them; where
 * libzip takes over a reference, the code adjusts the ownership by hand.
 */
#include "platform/zip.h"

#include "platform/sicheresschreiben.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace zipdatei {

namespace {

// zip_discard closes without writing, so an archive abandoned by an early return is not changed.
struct ArchivSchliessen {
    void operator()(zip_t* a) const { zip_discard(a); }
};
using ArchivZeiger = std::unique_ptr<zip_t, ArchivSchliessen>;

struct QuelleFreigeben {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using QuellenZeiger = std::unique_ptr<zip_source_t, QuelleFreigeben>;

struct DateiSchliessen {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using DateiZeiger = std::unique_ptr<zip_file_t, DateiSchliessen>;

Ergebnis Fehler(const QString& text)
{
    return {false, text};
}

QString LibzipText(zip_error_t* e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

QString LibzipText(zip_t* a)
{
    return LibzipText(zip_get_error(a));
}

// Deflate level of the items. libzip's own default is the strongest level,
// which spends about six times as long on a large entry file as this one
// for an archive only about 15 % smaller; the automatic backup runs while
// the window waits.
constexpr zip_uint32_t kDeflateStufe = 3;

// An archive with no items: only the end-of-central-directory record.
QByteArray LeeresArchiv()
{
    // The record is 22 bytes long: the 4-byte signature and 18 zero bytes, which make the item
    // counts, sizes, offset and comment length all zero.
    QByteArray b("PK\x05\x06", 4);
    b.append(18, '\0');
    return b;
}

// The archive bytes that a buffer source holds after zip_close.
std::optional<QByteArray> PufferLesen(zip_source_t* quelle)
{
    // A source must be opened before reading; a negative count from the loop is a read error, and
    // the bytes gathered so far are then dropped.
    if (zip_source_open(quelle) < 0)
        return std::nullopt;
    QByteArray bytes;
    char puffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_source_read(quelle, puffer, sizeof puffer)) > 0)
        bytes.append(puffer, qsizetype(n));
    zip_source_close(quelle);
    if (n < 0)
        return std::nullopt;
    return bytes;
}

Ergebnis ZuGrossOderBeschaedigt()
{
    return Fehler(QString::fromUtf8(kZuGrossOderBeschaedigt));
}

// Opens read-only. On failure the returned pointer is null and fehler holds the text; on success
// fehler stays untouched.
ArchivZeiger Oeffnen(const QString& archiv, QString& fehler)
{
    int code = 0;
    zip_t* a = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &code);
    if (!a) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        fehler = QStringLiteral("Das Archiv \"%1\" kann nicht gelesen werden: %2").arg(archiv, LibzipText(&e));
        zip_error_fini(&e);
    }
    return ArchivZeiger(a);
}

enum class Art { Datei, Ordner, Sonstiges };

// Classifies an item by its Unix file mode if it has one, otherwise by a trailing slash or
// backslash in its name. Datei and Ordner are the kinds that can be unpacked; a link, device or
// pipe is Sonstiges.
Art ArtVon(zip_t* a, zip_uint64_t i, const QString& name)
{
    zip_uint8_t system = 0;
    zip_uint32_t attribute = 0;
    if (zip_file_get_external_attributes(a, i, 0, &system, &attribute) == 0 && system == ZIP_OPSYS_UNIX) {
        // The mode sits in the upper 16 bits: attributes 0xA1FF0000 give 0xA1FF, masked 0xA000, a
        // symbolic link. A type of 0 says nothing, so the name decides below.
        const unsigned modus = (attribute >> 16) & S_IFMT;
        if (modus == S_IFDIR)
            return Art::Ordner;
        if (modus != 0 && modus != S_IFREG)
            return Art::Sonstiges;
    }
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\')) ? Art::Ordner : Art::Datei;
}

// Writes one item to the new file pfad, never more than its declared size;
// on any failure the file is removed again.
Ergebnis EintragSchreiben(zip_file_t* quelle, const QString& pfad, qint64 groesse)
{
    QFile datei(pfad);
    // NewOnly: a second item of the same name never writes over the first.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return Fehler(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(pfad, datei.errorString()));
    // Used only after the open has succeeded, so it removes a file created here and never one that
    // existed before.
    const auto abbruch = [&datei](const Ergebnis& e) {
        datei.remove();
        return e;
    };
    const auto nichtGeschrieben = [&] {
        // The message is built before abbruch removes the file, so errorString still describes the
        // failed write.
        return abbruch(Fehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                  .arg(pfad, datei.errorString())));
    };
    char puffer[65536];
    qint64 geschrieben = 0;
    zip_int64_t n = 0;
    while ((n = zip_fread(quelle, puffer, sizeof puffer)) > 0) {
        geschrieben += n;
        // Tested before the write, so a block that would exceed the declared size never reaches
        // the disk.
        if (geschrieben > groesse)
            return abbruch(ZuGrossOderBeschaedigt());
        if (datei.write(puffer, n) != n)
            return nichtGeschrieben();
    }
    // libzip also reports a checksum mismatch here, as a failing read at the end of the data.
    if (n < 0)
        return abbruch(ZuGrossOderBeschaedigt());
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (!datei.flush())
        return nichtGeschrieben();
    return {};
}

}  // namespace

std::optional<QByteArray> ArchivBauen(const std::vector<Inhalt>& inhalt, QString& fehler)
{
    // libzip writes no archive when there are no items, so the empty one is made by hand.
    if (inhalt.empty())
        return LeeresArchiv();
    const auto abbruch = [&fehler](const QString& text) -> std::optional<QByteArray> {
        fehler = text;
        return std::nullopt;
    };
    zip_error_t e;
    zip_error_init(&e);
    QuellenZeiger puffer(zip_source_buffer_create(nullptr, 0, 0, &e));
    if (!puffer) {
        const QString text = LibzipText(&e);
        zip_error_fini(&e);
        return abbruch(QStringLiteral("Das Archiv kann nicht angelegt werden: %1").arg(text));
    }
    // zip_open_from_source takes over one reference and closing the archive drops it. This second
    // one keeps the buffer alive for PufferLesen and belongs to puffer.
    zip_source_keep(puffer.get());
    ArchivZeiger archiv(zip_open_from_source(puffer.get(), ZIP_TRUNCATE, &e));
    if (!archiv) {
        const QString text = LibzipText(&e);
        zip_error_fini(&e);
        zip_source_free(puffer.get());  // the reference zip_open_from_source did not take
        return abbruch(QStringLiteral("Das Archiv kann nicht angelegt werden: %1").arg(text));
    }
    zip_error_fini(&e);
    for (const Inhalt& eintrag : inhalt) {
        const auto nichtGesichert = [&] {
            return abbruch(QStringLiteral("Die Datei \"%1\" kann nicht gesichert werden: %2")
                               .arg(eintrag.name, LibzipText(archiv.get())));
        };
        // The buffer is read at zip_close, while inhalt still holds it.
        zip_source_t* daten = zip_source_buffer(archiv.get(), eintrag.bytes.constData(),
                                                zip_uint64_t(eintrag.bytes.size()), 0);
        if (!daten)
            return nichtGesichert();
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier item, so the last one given
        // wins.
        const zip_int64_t index = zip_file_add(archiv.get(), eintrag.name.toUtf8().constData(), daten,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // zip_file_add takes ownership of the source only when it succeeds.
            zip_source_free(daten);
            return nichtGesichert();
        }
        if (zip_set_file_compression(archiv.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, kDeflateStufe) < 0)
            return nichtGesichert();
    }
    // A failed zip_close leaves the archive open, so its error text can still be read and archiv
    // discards it; only after success must the pointer let go.
    if (zip_close(archiv.get()) < 0)
        return abbruch(QStringLiteral("Das Archiv kann nicht geschrieben werden: %1").arg(LibzipText(archiv.get())));
    (void)archiv.release();  // zip_close freed it
    auto gelesen = PufferLesen(puffer.get());
    if (!gelesen)
        return abbruch(QStringLiteral("Das Archiv kann nicht geschrieben werden."));
    return gelesen;
}

Ergebnis ArchivSchreiben(const QString& ziel, const std::vector<Eintrag>& eintraege)
{
    // All sources are read and packed before ziel is touched, so an unreadable source leaves an
    // existing archive as it was.
    std::vector<Inhalt> inhalt;
    inhalt.reserve(eintraege.size());
    for (const Eintrag& eintrag : eintraege) {
        QFile datei(eintrag.quelle);
        if (!datei.open(QIODevice::ReadOnly))
            return Fehler(QStringLiteral("Die Datei \"%1\" kann nicht gesichert werden: %2")
                              .arg(eintrag.quelle, datei.errorString()));
        inhalt.push_back({eintrag.name, datei.readAll()});
        // readAll has no failure result of its own; a read that broke off shows only in the error
        // state.
        if (datei.error() != QFileDevice::NoError)
            return Fehler(QStringLiteral("Die Datei \"%1\" kann nicht gesichert werden: %2")
                              .arg(eintrag.quelle, datei.errorString()));
    }
    QString fehler;
    const std::optional<QByteArray> bytes = ArchivBauen(inhalt, fehler);
    if (!bytes)
        return Fehler(fehler);
    // An empty text means success.
    fehler = sicheresschreiben::Schreiben(ziel, *bytes, true);
    if (!fehler.isEmpty())
        return Fehler(fehler);
    return {};
}

Namen ArchivNamen(const QString& archiv)
{
    Namen n;
    ArchivZeiger a = Oeffnen(archiv, n.fehler);
    if (!a) {
        n.ok = false;
        return n;
    }
    const zip_int64_t anzahl = zip_get_num_entries(a.get(), 0);
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        // With this flag libzip returns the name converted to UTF-8, whatever encoding it guessed.
        const char* roh = zip_get_name(a.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!roh)
            continue;
        const QString name = QString::fromUtf8(roh);
        // Leaves out folders only; links and other special items are listed too.
        if (ArtVon(a.get(), zip_uint64_t(i), name) != Art::Ordner)
            n.dateien << name;
    }
    return n;
}

// Turns an item name into a relative path with forward slashes, or nothing if it is refused.
// "a\.\b//c.txt" becomes "a/b/c.txt"; "a/../b" is refused, not resolved, even though it would stay
// inside the folder.
std::optional<QString> SichererName(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return std::nullopt;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')))
        return std::nullopt;
    if (n.size() >= 2 && n[1] == QLatin1Char(':'))
        return std::nullopt;  // a drive letter, "C:" or "C:/..."
    QStringList teile;
    for (const QString& teil : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (teil == QLatin1String("."))
            continue;
        if (teil == QLatin1String(".."))
            return std::nullopt;
        teile << teil;
    }
    // Names such as "./" have no part left.
    if (teile.isEmpty())
        return std::nullopt;
    return teile.join(QLatin1Char('/'));
}

// Unpacks into an existing folder and stops at the first failure. A failure in the second pass
// removes the item being written, while items finished before it stay.
Ergebnis SicherEntpacken(const QString& archiv, const QString& zielOrdner, const Grenzen& grenzen)
{
    QString fehler;
    ArchivZeiger a = Oeffnen(archiv, fehler);
    if (!a)
        return Fehler(fehler);
    const QDir ziel(zielOrdner);
    if (!ziel.exists())
        return Fehler(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(zielOrdner));

    const zip_int64_t anzahl = zip_get_num_entries(a.get(), 0);
    if (anzahl > grenzen.maxAnzahl)
        return ZuGrossOderBeschaedigt();
    const auto unzulaessig = [](const QString& name) {
        return Fehler(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag \"%1\"; es wird nicht entpackt.").arg(name));
    };

    // First check every item, so a refused archive writes nothing.
    struct Plan {
        zip_uint64_t index;
        QString pfad;
        bool ordner;
        qint64 groesse;
    };
    std::vector<Plan> plan;
    qint64 gesamt = 0;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const auto index = zip_uint64_t(i);
        const char* roh = zip_get_name(a.get(), index, ZIP_FL_ENC_GUESS);
        if (!roh)
            return Fehler(QStringLiteral("Das Archiv ist beschädigt: %1").arg(LibzipText(a.get())));
        const QString name = QString::fromUtf8(roh);
        const Art art = ArtVon(a.get(), index, name);
        const auto pfad = SichererName(name);
        if (art == Art::Sonstiges || !pfad)
            return unzulaessig(name);
        zip_stat_t st;
        zip_stat_init(&st);
        // A size counts only when libzip marks it as valid, since the limits below rest on both
        // sizes.
        if (zip_stat_index(a.get(), index, 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE))
            return ZuGrossOderBeschaedigt();
        const qint64 groesse = qint64(st.size);
        const qint64 gepackt = qint64(st.comp_size);
        // Sizes beyond the signed range turn negative and are refused. Subtracting gesamt avoids
        // an overflowing sum: with maxGesamt 100 and gesamt 70, an item of 40 exceeds the
        // remaining 30.
        if (groesse < 0 || gepackt < 0 || groesse > grenzen.maxDatei || groesse > grenzen.maxGesamt - gesamt)
            return ZuGrossOderBeschaedigt();
        // Dividing avoids an overflowing product. With maxVerhaeltnis 100 and 10000 packed bytes,
        // 1000050 gives 10000 and passes, 1000100 gives 10001 and is refused. Items up to
        // verhaeltnisAb skip this test; maxVerhaeltnis must not be 0.
        if (groesse > grenzen.verhaeltnisAb && groesse / grenzen.maxVerhaeltnis > gepackt)
            return ZuGrossOderBeschaedigt();
        gesamt += groesse;
        plan.push_back({index, *pfad, art == Art::Ordner, groesse});
    }

    for (const Plan& p : plan) {
        const QString pfad = ziel.filePath(p.pfad);
        // A file item creates its parent folder itself, so archives without folder items unpack as
        // well.
        const QString ordner = p.ordner ? pfad : QFileInfo(pfad).path();
        // mkpath also succeeds for a folder that exists already, so a folder needed by several
        // items is no error.
        if (!ziel.mkpath(ordner) || QFileInfo(ordner).isSymLink())
            return Fehler(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(ordner));
        if (p.ordner)
            continue;
        DateiZeiger quelle(zip_fopen_index(a.get(), p.index, 0));
        if (!quelle)
            return Fehler(QStringLiteral("Der Eintrag \"%1\" kann nicht gelesen werden: %2").arg(p.pfad, LibzipText(a.get())));
        // The size checked in the first pass becomes the write limit, so data longer than declared
        // cannot exceed the total.
        const Ergebnis e = EintragSchreiben(quelle.get(), pfad, p.groesse);
        if (!e.ok)
            return e;
    }
    return {};
}

}  // namespace zipdatei
