/*
 * Joins the quoted path and the reason into one Hungarian sentence.
 */
#include "playback/UnplayableText.h"

std::string unplayableText(const std::string& path, const std::string& reason) {
    std::string text = "A(z) „";
    text.append(path).append("” fájl nem játszható le: ").append(reason);
    return text;
}
