/*
 * Maps errno values to Hungarian messages for the user. Several values get a meaning specific to
 * this program: EINVAL is the code File gives for a path that is no regular file, and EEXIST and
 * EBUSY are the codes removeOwnLeftover gives.
 */
#include "files/FileErrorText.h"

#include <cerrno>
#include <cstring>

std::string fileErrorText(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return "nincs hozzá jogosultság";
    case EROFS:
        return "csak olvasható fájlrendszeren van";
    // Running out of quota reads to the user the same as a full disk.
    case ENOSPC:
    case EDQUOT:
        return "nincs elég hely a lemezen";
    case EFBIG:
        return "túl nagy a fájl";
    case ENOENT:
        return "nem található";
    case ENOTDIR:
        return "az elérési útjában egy név nem mappa";
    case EISDIR:
        return "mappa, nem fájl";
    case EINVAL:
        return "nem közönséges hangfájl";
    case EEXIST:
        return "az ideiglenes fájl neve foglalt";
    case EBUSY:
        return "egy másik mentés éppen használja";
    case ELOOP:
        return "túl sok link van az útjában";
    case ENAMETOOLONG:
        return "túl hosszú a neve";
    case ENOMEM:
        return "nincs hozzá elég memória";
    case EIO:
        return "írási vagy olvasási hiba a lemezen";
    case EBADMSG:
        return "a benne lévő ID3v2 tag sérült vagy ismeretlen változatú, ezért átírva elveszne";
    // Any other value, ECANCELED from a stopped copy among them, falls back to the system's own
    // text.
    default:
        return std::string("rendszerhiba: ") + std::strerror(errorNumber);
    }
}
