#pragma once

#include <QString>

class QWidget;

// A control's look is the name of the skin section that draws it ("TABRIGHT", "BUTTON_HUGE"...),
// kept as the widget property "look" that the skins' style sheets select on.
namespace Look {

// The skin sections the program draws its controls in, as the skins' style sheet names them.
inline const QString kForm = QStringLiteral("FORM");
inline const QString kTabRight = QStringLiteral("TABRIGHT");
inline const QString kTabLeft = QStringLiteral("TABLEFT");
inline const QString kTabBottom = QStringLiteral("TABBOTTOM");
inline const QString kButton = QStringLiteral("BUTTON");
inline const QString kButtonBig = QStringLiteral("BUTTON_BIG");
inline const QString kButtonHuge = QStringLiteral("BUTTON_HUGE"); // while the button's work runs
inline const QString kPanel = QStringLiteral("PANEL");
inline const QString kHint = QStringLiteral("HINT");
inline const QString kTrackBar = QStringLiteral("TRACKBAR");
inline const QString kGroupBox = QStringLiteral("GROUPBOX");
inline const QString kRadioButton = QStringLiteral("RADIOBUTTON");
inline const QString kEdit = QStringLiteral("EDIT");
inline const QString kStatusBar = QStringLiteral("STATUSBAR");

void set(QWidget* widget, const QString& look);
QString of(const QWidget* widget);
} // namespace Look
