/*
 * Appends the found lines to the full list, then either selects its first line or warns about the
 * mask, hiding the please-wait window either way.
 */
#include "lists/FoundSongs.h"

#include "lists/SongListBox.h"
#include "lists/TVarakozikForm.h"
#include "widgets/MessageBoxes.h"

#include <QString>

void addFoundSongs(SongListBox& full, std::vector<std::string> lines, const QString& mask,
                   TVarakozikForm& wait, MessageBoxes& boxes) {
    full.lines().addAll(std::move(lines));
    if (full.count() == 0) {
        wait.hide();
        boxes.warning(QStringLiteral(" Nincsenek ") + mask + QStringLiteral(" file-ok ! "));
        return;
    }
    full.setItemIndex(0);
    wait.hide();
}
