#pragma once

#include <QList>
#include <QString>

// One row of the KOATUU classifier file.
struct KoatuuRecord {
    QString code;   // ten digits (the leading zero the file lost is restored)
    QChar category; // М, Р, Т, С, Щ or null; a Latin "C" is read as the Cyrillic С
    QString name;   // as in the file: upper case, possibly with a "/…" suffix
};

// Reads the classifier's CSV file (header "TE,NP,NU", comma-separated, names with a comma
// in double quotes). Throws std::runtime_error naming the line on a malformed row.
class KoatuuSource {
public:
    static QList<KoatuuRecord> read(const QString& path);
    static QList<KoatuuRecord> parse(const QByteArray& data);
};
