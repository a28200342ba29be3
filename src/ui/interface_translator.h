#pragma once

#include <QHash>
#include <QTranslator>

// A translator that holds a fixed replacement table: (context, English text) -> Ukrainian.
// Texts outside the table are left to the next translator (that is, stay English).
class InterfaceTranslator : public QTranslator {
    Q_OBJECT
public:
    struct Row {
        const char* context;
        const char* source;
        const char16_t* text;
    };

    explicit InterfaceTranslator(QObject* parent = nullptr);

    void add(const char* context, const char* source, const QString& text);
    int size() const { return int(fTable.size()); }

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return fTable.isEmpty(); }

private:
    QHash<QByteArray, QString> fTable; // key: context + '\0' + source
};
