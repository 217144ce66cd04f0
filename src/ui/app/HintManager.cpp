#include "app/HintManager.h"

#include "widgets/Fonts.h"
#include "widgets/Look.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainterPath>
#include <QScreen>

namespace {
const int kMaxWidth = 125;
const int kShownMs = 2000;
const QPoint kOffset(4, 4);
const qreal kCornerRadius = 6; // as the style sheet's balloon
} // namespace

HintManager::HintManager(QWidget* owner)
    : QObject(owner), balloon_(new QLabel(owner, Qt::ToolTip)) {
    balloon_->setObjectName(QStringLiteral("HintBalloon"));
    balloon_->setFont(Fonts::tahoma(11));
    balloon_->setWordWrap(true);
    balloon_->setMaximumWidth(kMaxWidth);
    Look::set(balloon_, Look::kHint);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kShownMs);
    connect(&hideTimer_, &QTimer::timeout, balloon_, &QWidget::hide);
    qApp->installEventFilter(this);
}

void HintManager::showHint(const QString& text, QPoint pointer) {
    balloon_->setText(text);
    balloon_->ensurePolished();
    // As wide as the text needs up to the limit, then wrapped onto more lines. The label's own
    // measure of one unwrapped line counts the style sheet's border and padding and the glyphs'
    // overhang, which the text's advance leaves out.
    balloon_->setWordWrap(false);
    const int natural = balloon_->sizeHint().width();
    balloon_->setWordWrap(true);
    const int width = qMin(natural, kMaxWidth);
    balloon_->resize(width, balloon_->heightForWidth(width));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(balloon_->rect()), kCornerRadius, kCornerRadius);
    balloon_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    QRect place(QPoint(pointer.x() + kOffset.x(), pointer.y() - kOffset.y() - balloon_->height()),
                balloon_->size());
    if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
        // Near the screen's top or right edge the balloon goes below or left of the pointer.
        const QRect room = screen->availableGeometry();
        if (place.top() < room.top())
            place.moveTop(pointer.y() + 2 * kOffset.y() + 16);
        if (place.right() > room.right())
            place.moveRight(pointer.x() - kOffset.x());
    }
    balloon_->move(place.topLeft());
    balloon_->show();
    hideTimer_.start();
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A widget without a hint lets the event go on to its parent, as plain tool tips do.
        if (!widget || widget->toolTip().isEmpty())
            return false;
        showHint(widget->toolTip(), static_cast<QHelpEvent*>(event)->globalPos());
        event->accept();
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate:
        if (watched != balloon_ && balloon_->isVisible())
            balloon_->hide();
        return false;
    default:
        return false;
    }
}
