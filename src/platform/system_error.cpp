#include "system_error.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

struct Reason {
    int errnoValue;
    const char16_t* text;
};

const Reason reasons[] = {
    {ENOSPC, u"на диску не залишилося вільного місця"},
    {EDQUOT, u"вичерпано дисковий простір, відведений користувачеві"},
    {ENOENT, u"такої папки не існує"},
    {ENOTDIR, u"шлях проходить через файл, а не через папку"},
    {EACCES, u"немає дозволу на запис"},
    {EPERM, u"немає дозволу на запис"},
    {EROFS, u"диск доступний лише для читання"},
    {EIO, u"помилка введення-виведення на диску"},
    {ENAMETOOLONG, u"задовга назва файлу"},
    {EFBIG, u"файл завеликий для цього диска"},
    {ELOOP, u"це символьне посилання"},
    {EMFILE, u"відкрито забагато файлів"},
    {ENFILE, u"відкрито забагато файлів"},
};

} // namespace

QString SystemError::text(int errnoValue) {
    for (const Reason& reason : reasons)
        if (reason.errnoValue == errnoValue)
            return QString::fromUtf16(reason.text);
    // strerror_r in its GNU form returns the text, which may or may not sit in the buffer.
    char buffer[256] = {};
    const char* reason = strerror_r(errnoValue, buffer, sizeof buffer);
    return u"%1 (помилка системи %2)"_s.arg(QString::fromLocal8Bit(reason)).arg(errnoValue);
}
