/*
 * Turns errno values into Ukrainian phrases by a linear search of a fixed table, with a numbered
 * generic phrase for unlisted values; fileText maps Qt file error kinds to phrases and reuses the
 * table for permission errors.
 */
#include "system_error.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// One table entry: an errno value and its UTF-16 phrase, a string literal with static storage.
struct Reason {
    int errnoValue;
    const char16_t* text;
};

// Failures of opening, writing, flushing, renaming and locking a file, and of making or
// checking its folder.
const Reason reasons[] = {
    {ENOSPC, u"на диску не залишилося вільного місця"},
    {EDQUOT, u"вичерпано дисковий простір, відведений користувачеві"},
    {ENOENT, u"такої папки не існує"},
    {ENOTDIR, u"шлях проходить через файл, а не через папку"},
    {EISDIR, u"за цим шляхом розташована папка, а не файл"},
    {EEXIST, u"файл або папка з такою назвою вже існує"},
    {EACCES, u"немає дозволу на запис"},
    {EPERM, u"немає дозволу на запис"},
    {EROFS, u"диск доступний лише для читання"},
    {ETXTBSY, u"файл зайнятий іншою програмою"},
    {EBUSY, u"файл або пристрій зайнятий"},
    {EIO, u"помилка введення-виведення на диску"},
    {ENAMETOOLONG, u"задовга назва файлу"},
    {EINVAL, u"недопустима назва файлу або операція"},
    {EFBIG, u"файл завеликий для цього диска"},
    {EOVERFLOW, u"файл завеликий для цієї операції"},
    {ELOOP, u"це символьне посилання"},
    {EMLINK, u"забагато посилань на файл або папку"},
    {EXDEV, u"файл не можна перенести на інший диск"},
    {EMFILE, u"відкрито забагато файлів"},
    {ENFILE, u"відкрито забагато файлів"},
    {ENOMEM, u"бракує пам’яті"},
    {EINTR, u"операцію перервано"},
    {EAGAIN, u"ресурс тимчасово недоступний, спробуйте ще раз"},
    {ENOLCK, u"система не може встановити ще одне блокування файлу"},
    {EDEADLK, u"блокування файлу призвело б до взаємного очікування"},
    {EOPNOTSUPP, u"файлова система не підтримує цієї операції"},
    {EBADF, u"файл закрито до завершення операції"},
    {ENXIO, u"пристрій недоступний"},
    {ENODEV, u"пристрій недоступний"},
    {ESTALE, u"мережевий файл став недоступним"},
    {ETIMEDOUT, u"час очікування вичерпано"},
};

} // namespace

QString SystemError::text(int errnoValue) {
    // The first matching entry wins, so where two names share one number on a platform, the
    // earlier entry's phrase is used.
    for (const Reason& reason : reasons)
        if (reason.errnoValue == errnoValue)
            return QString::fromUtf16(reason.text);
    // Example: a value of 12345 that no entry lists yields "помилка системи 12345".
    return u"помилка системи %1"_s.arg(errnoValue);
}

QString SystemError::fileText(QFileDevice::FileError error) {
    // Only three kinds get their own phrase; every other kind, NoError included, gets the generic
    // "could not be written" phrase.
    switch (error) {
    case QFileDevice::PermissionsError:
        // Reuses the table's EACCES phrase, so both paths word a denied permission the same way.
        return text(EACCES);
    case QFileDevice::ResourceError:
        return u"бракує ресурсів системи"_s;
    case QFileDevice::OpenError:
        return u"файл не вдалося відкрити для запису"_s;
    default:
        return u"файл не вдалося записати"_s;
    }
}
