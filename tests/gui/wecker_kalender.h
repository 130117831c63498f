#pragma once
// A calendar of days and timed entries for the alarm rules, kept apart from
// the entry list and the day cache: entries are put on a day serial at a
// local time of day, and the rules read the days through Quelle().

#include "app/weckerliste.h"
#include "platform/datum.h"

#include <QTime>

#include <map>
#include <memory>

namespace weckertest {

struct Kalender {
    std::map<int, TagPtr> tage;
    int nummer = 0;

    TerminPtr Neu(int tag, const char* hhmm, const QString& text, int typ = TypNormal, int k = 0)
    {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->Text = text;
        t->k = k;
        t->TUID = QStringLiteral("id%1").arg(++nummer);
        ZeitSetzen(*t, tag, hhmm);
        TagPtr& d = tage[tag];
        if (!d) {
            d = std::make_shared<TTag>();
            d->date = tag;
        }
        d->termine.push_back(t);
        return t;
    }
    // The entry's time of day as the editor sets it ("HH:mm").
    static void ZeitSetzen(TTermin& t, int tag, const char* hhmm)
    {
        const QTime zeit = QTime::fromString(QLatin1String(hhmm), QStringLiteral("HH:mm"));
        t.DatumZeit = double(tag) + double(zeit.msecsSinceStartOfDay()) / double(datum::MsProTag);
    }
    WeckerTagQuelle Quelle() const
    {
        return [this](int tag) -> TagPtr {
            const auto it = tage.find(tag);
            return it == tage.end() ? nullptr : it->second;
        };
    }
};

}  // namespace weckertest
