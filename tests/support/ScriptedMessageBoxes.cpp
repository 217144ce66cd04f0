/*
 * Logs every box in order; confirmations take the oldest scripted answer, or Yes once none is
 * left, and other kinds return Ok.
 */
#include "support/ScriptedMessageBoxes.h"

#include <QStringList>

MessageBoxes::Answer ScriptedMessageBoxes::show(Kind kind, const QString& text) {
    shown_.append({kind, text});
    if (kind != Kind::Confirmation)
        return Answer::Ok;
    return script_.isEmpty() ? Answer::Yes : script_.takeFirst();
}

QStringList ScriptedMessageBoxes::texts() const {
    QStringList list;
    for (const Shown& box : shown_)
        list.append(box.text);
    return list;
}
