#include "platform/ui/blaetterflaeche.h"

#include <QScrollArea>

namespace {

class Flaeche : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    // QScrollArea bounds its wish to a few dozen lines; this area asks for
    // the whole content and leaves the bounding to the screen.
    QSize sizeHint() const override
    {
        const int rand = 2 * frameWidth();
        return widget() != nullptr ? widget()->sizeHint() + QSize(rand, rand) : QScrollArea::sizeHint();
    }
};

}  // namespace

QScrollArea* Blaetterflaeche(QWidget* inhalt, QWidget* eltern)
{
    auto* flaeche = new Flaeche(eltern);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    flaeche->setWidget(inhalt);
    // setWidget fills the content's background; the page's own shows
    // through instead.
    inhalt->setAutoFillBackground(false);
    flaeche->viewport()->setAutoFillBackground(false);
    return flaeche;
}
