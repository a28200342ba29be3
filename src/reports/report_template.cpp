/*
 * Turns a report template's JSON into a ReportTemplate. TemplateParser reads the page and margins
 * with defaults, then expands each band's objects: groups become suffixed, shifted copies and
 * repeats become numbered grid copies. Each object's named styles are then merged under its own
 * keys before its fields are read. Keys are checked against a fixed set at each level, and every
 * problem throws ReportError naming the source. One object counter spans the whole template and
 * caps it at kMaxObjects; load fetches the JSON from the application's resources and hands it to
 * parse.
 */
#include "report_template.h"

#include "report_error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Ten times the objects of the fullest template (the registration card has about 200).
// Repeats and group copies multiply, so a slip in a count could otherwise ask for billions.
constexpr qsizetype kMaxObjects = 2000;

// Reads one template file: every error names the file, the object and the reason.
class TemplateParser {
public:
    // The source is used only to name the file in error messages.
    explicit TemplateParser(QString source) : fSource(std::move(source)) {}

    ReportTemplate parse(const QByteArray& json) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
        // A syntax error reports the byte offset at which the reader stopped.
        if (error.error != QJsonParseError::NoError)
            fail(u"помилка JSON у позиції %1: %2"_s.arg(error.offset).arg(error.errorString()));
        if (!doc.isObject())
            fail(u"шаблон не є об’єктом JSON"_s);
        const QJsonObject root = doc.object();
        // Unknown keys fail rather than being ignored, so a key the parser never reads cannot drop
        // out unnoticed.
        checkKeys(root, {u"name"_s, u"tag"_s, u"page"_s, u"styles"_s, u"bands"_s}, u"report"_s);
        ReportTemplate t;
        t.name = root.value(u"name").toString();
        t.tag = root.value(u"tag").toInt();
        // A missing page reads as an empty object, so size falls back to A4 and every margin to 0.
        const QJsonObject page = root.value(u"page").toObject();
        checkKeys(page, {u"width"_s, u"height"_s, u"margins"_s}, u"page"_s);
        t.pageSize = {number(page, u"width"_s, 210.0), number(page, u"height"_s, 297.0)};
        const QJsonObject m = page.value(u"margins").toObject();
        checkKeys(m, {u"left"_s, u"top"_s, u"right"_s, u"bottom"_s}, u"margins"_s);
        t.margins = {number(m, u"left"_s, 0), number(m, u"top"_s, 0), number(m, u"right"_s, 0),
                     number(m, u"bottom"_s, 0)};
        // Styles must be stored before the bands are read, because parseObject looks them up while
        // each band expands.
        fStyles = root.value(u"styles").toObject();
        // A band entry that is not an object reads as empty and then fails for lacking a known
        // kind.
        for (const QJsonValue& band : root.value(u"bands").toArray())
            t.bands << parseBand(band.toObject());
        return t;
    }

private:
    [[noreturn]] void fail(const QString& reason) const {
        throw ReportError(u"Шаблон звіту %1: %2"_s.arg(fSource, reason));
    }

    // Only extra keys are errors here; absent keys are left to each reader's fallback.
    void checkKeys(const QJsonObject& o, const QSet<QString>& allowed, const QString& where) {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(u"%1: невідомий ключ \"%2\""_s.arg(where, it.key()));
    }

    // An absent key gives the fallback, but a present key that is not a JSON number (a string such
    // as "210", or null) fails.
    double number(const QJsonObject& o, const QString& key, double fallback) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(u"\"%1\" не є числом"_s.arg(key));
        return v.toDouble();
    }

    ReportBand parseBand(const QJsonObject& o) {
        checkKeys(o, {u"name"_s, u"kind"_s, u"height"_s, u"dataset"_s, u"objects"_s}, u"band"_s);
        static const QHash<QString, BandKind> kinds = {{u"title"_s, BandKind::Title},
                                                       {u"pageHeader"_s, BandKind::PageHeader},
                                                       {u"data"_s, BandKind::Data},
                                                       {u"pageFooter"_s, BandKind::PageFooter}};
        ReportBand band;
        band.name = o.value(u"name").toString();
        const QString kind = o.value(u"kind").toString();
        // A missing kind reads as an empty string and fails here as well.
        if (!kinds.contains(kind))
            fail(u"смуга %1: невідомий вид смуги \"%2\""_s.arg(band.name, kind));
        band.kind = kinds.value(kind);
        band.height = number(o, u"height"_s, 0);
        band.dataset = o.value(u"dataset").toString();
        // Only data bands require a dataset; a dataset named on another kind is kept.
        if (band.kind == BandKind::Data && band.dataset.isEmpty())
            fail(u"смуга %1: смузі даних потрібен набір даних"_s.arg(band.name));
        // One entry may expand into many objects, all appended in order.
        for (const QJsonValue& v : o.value(u"objects").toArray())
            expand(v.toObject(), band.objects);
        return band;
    }

    // Copies of a group of objects (a form printed twice side by side): each copy appends its
    // suffix to the names and shifts every object by its dx, dy, and by "move" for single
    // objects of that copy (base name → [dx, dy]).
    void expandGroup(const QJsonObject& o, QList<ReportObject>& out) {
        // A group entry may hold only these two keys; placing, styling or naming it as an object
        // fails.
        checkKeys(o, {u"group"_s, u"copies"_s}, u"group"_s);
        const QJsonArray members = o.value(u"group").toArray();
        // An empty group nested in groups would multiply copies of nothing without end.
        if (members.isEmpty())
            fail(u"групі потрібні об’єкти \"group\""_s);
        const QJsonArray copies = o.value(u"copies").toArray();
        if (copies.isEmpty())
            fail(u"групі потрібні \"copies\""_s);
        // Each copy expands the members afresh from JSON, so nested groups and repeats are rebuilt
        // per copy and each copy counts against kMaxObjects; three members in two copies add six
        // objects.
        for (const QJsonValue& c : copies) {
            const QJsonObject copy = c.toObject();
            checkKeys(copy, {u"suffix"_s, u"dx"_s, u"dy"_s, u"move"_s}, u"group copy"_s);
            const QString suffix = copy.value(u"suffix").toString();
            const QPointF shift(number(copy, u"dx"_s, 0), number(copy, u"dy"_s, 0));
            const QJsonObject moves = copy.value(u"move").toObject();
            // Marks where this copy's objects start, so the shift and suffix touch only them.
            const qsizetype first = out.size();
            QSet<QString> names;
            for (const QJsonValue& v : members)
                expand(v.toObject(), out);
            for (qsizetype i = first; i < out.size(); ++i) {
                ReportObject& obj = out[i];
                QPointF d = shift;
                // Moves are looked up by the name before this copy's suffix, but after any inner
                // group's suffix; with dx 100 and "move" {"A": [1, 2]}, A shifts by (101, 2).
                if (const QJsonArray m = moves.value(obj.name).toArray(); !m.isEmpty())
                    d += QPointF(m.at(0).toDouble(), m.at(1).toDouble());
                names.insert(obj.name);
                obj.rect.translate(d);
                // The suffix is appended only after the move lookup and after the base name is
                // recorded.
                obj.name += suffix;
            }
            // A move naming no object of this copy fails instead of being ignored; the check runs
            // for each copy.
            for (auto it = moves.begin(); it != moves.end(); ++it)
                if (!names.contains(it.key()))
                    fail(u"копія групи \"%1\": немає об’єкта %2, щоб його зсунути"_s.arg(suffix,
                                                                                         it.key()));
        }
    }

    // Adds one object; the template may hold kMaxObjects in all.
    void add(ReportObject obj, QList<ReportObject>& out) {
        // The count covers every band of the template, and the limit fails before the object is
        // added.
        if (++fObjectCount > kMaxObjects)
            fail(u"понад %1 об’єктів у шаблоні"_s.arg(kMaxObjects));
        out << std::move(obj);
    }

    // The number of copies a repeat makes: the product of its axes' counts, each at least 1.
    qsizetype repeatTotal(const QJsonArray& axes, const QString& name) {
        // The running product is checked after each axis, so no overflow can build up: counts 50
        // and 50 reach 2500 and fail on the second axis.
        qsizetype total = 1;
        for (const QJsonValue& axis : axes) {
            // A missing count reads as 1.
            const int count = axis.toObject().value(u"count").toInt(1);
            if (count < 1)
                fail(u"%1: кількість повторів \"count\" має бути цілим числом від 1"_s.arg(name));
            total *= count;
            if (total > kMaxObjects)
                fail(u"понад %1 об’єктів у шаблоні"_s.arg(kMaxObjects));
        }
        return total;
    }

    // Copies of an object laid out on a grid of one or more axes; "{n}" in its name and text
    // becomes the copy's 1-based index, "{#}" its number (start + step × index).
    void expand(QJsonObject o, QList<ReportObject>& out) {
        if (o.contains(u"group")) {
            expandGroup(o, out);
            return;
        }
        // Taking out repeat and number keeps them from the copies, whose key check in parseObject
        // would otherwise reject them.
        const QJsonArray axes = o.take(u"repeat").toArray();
        const QJsonObject numbering = o.take(u"number").toObject();
        // Without repeat, any number is dropped and "{n}" and "{#}" stay as written.
        if (axes.isEmpty()) {
            add(parseObject(o), out);
            return;
        }
        const qsizetype total = repeatTotal(axes, o.value(u"name").toString());
        // Start and step both default to 1, so by default "{#}" equals "{n}".
        const qint64 start = numbering.value(u"start").toInt(1);
        const qint64 step = numbering.value(u"step").toInt(1);
        for (qsizetype i = 0; i < total; ++i) {
            double dx = 0, dy = 0;
            qsizetype rest = i;
            // The last axis varies fastest: with axes [{count 2, dy 10}, {count 3, dx 5}], copy i
            // = 4 takes k = 1 on the second axis and k = 1 on the first, so it moves by (5, 10)
            // and gets {n} = 5.
            for (qsizetype a = axes.size() - 1; a >= 0; --a) {
                const QJsonObject axis = axes.at(a).toObject();
                const int count = axis.value(u"count").toInt(1);
                // count was checked to be at least 1 in repeatTotal, so this never divides by
                // zero.
                const qsizetype k = rest % count;
                rest /= count;
                dx += k * axis.value(u"dx").toDouble();
                dy += k * axis.value(u"dy").toDouble();
            }
            // With start 10 and step 2, copy i = 3 fills "{n}" with 4 and "{#}" with 16.
            auto fill = [&](QString s) {
                return s.replace(u"{n}"_s, QString::number(i + 1))
                    .replace(u"{#}"_s, QString::number(start + step * i));
            };
            QJsonObject copy = o;
            copy[u"name"] = fill(o.value(u"name").toString());
            copy[u"text"] = fill(o.value(u"text").toString());
            ReportObject obj = parseObject(copy);
            // The grid offset is added to the rect parsed from the copy, so copy 0 sits where the
            // template puts it.
            obj.rect.translate(dx, dy);
            add(std::move(obj), out);
        }
    }

    // Objects merge key by key at every depth; any other value, arrays included, replaces the
    // target's. Style font {size 8, bold true} with own font {size 9} gives {size 9, bold true}.
    static void mergeInto(QJsonObject& target, const QJsonObject& source) {
        for (auto it = source.begin(); it != source.end(); ++it) {
            if (it.value().isObject() && target.value(it.key()).isObject()) {
                QJsonObject inner = target.value(it.key()).toObject();
                mergeInto(inner, it.value().toObject());
                target[it.key()] = inner;
            } else {
                target[it.key()] = it.value();
            }
        }
    }

    // The object's own keys over the styles it names, in the order it names them.
    QJsonObject resolveStyles(const QJsonObject& o, const QString& name) {
        QJsonObject merged;
        const QJsonValue style = o.value(u"style");
        // A single name is wrapped in an array, and an absent style becomes one undefined entry
        // that is skipped; later styles override earlier ones.
        const QJsonArray styles = style.isArray() ? style.toArray() : QJsonArray{style};
        for (const QJsonValue& s : styles) {
            if (s.isUndefined() || s.isNull())
                continue;
            if (!fStyles.contains(s.toString()))
                fail(u"%1: невідомий стиль \"%2\""_s.arg(name, s.toString()));
            mergeInto(merged, fStyles.value(s.toString()).toObject());
        }
        QJsonObject own = o;
        // "style" is dropped so the merged result does not carry it into the key check, where it
        // would fail.
        own.remove(u"style");
        // Merged last, the object's own keys win over every style.
        mergeInto(merged, own);
        return merged;
    }

    ReportObject parseObject(const QJsonObject& raw) {
        ReportObject obj;
        // The name comes from the raw entry, so it also names errors raised while its styles
        // resolve.
        obj.name = raw.value(u"name").toString();
        const QJsonObject o = resolveStyles(raw, obj.name);
        // Keys are checked after merging, so an unknown key inside a style fails for each object
        // using it, reported under that object's name.
        checkKeys(o, {u"name"_s,     u"type"_s,     u"rect"_s,    u"text"_s,   u"font"_s,
                      u"color"_s,    u"fill"_s,     u"hAlign"_s,  u"vAlign"_s, u"frame"_s,
                      u"wordWrap"_s, u"grow"_s,     u"fit"_s,     u"markup"_s, u"expressions"_s,
                      u"shift"_s,    u"rotation"_s, u"visible"_s, u"shape"_s,  u"pen"_s},
                  obj.name);
        static const QHash<QString, ObjectKind> kinds = {
            {u"text"_s, ObjectKind::Text},       {u"richtext"_s, ObjectKind::RichText},
            {u"shape"_s, ObjectKind::Shape},     {u"line"_s, ObjectKind::Line},
            {u"barcode"_s, ObjectKind::Barcode}, {u"picture"_s, ObjectKind::Picture}};
        // An object with no type is a text.
        const QString type = o.value(u"type").toString(u"text"_s);
        if (!kinds.contains(type))
            fail(u"%1: невідомий тип об’єкта \"%2\""_s.arg(obj.name, type));
        obj.kind = kinds.value(type);
        // Exactly four entries are required; an entry that is not a number reads as 0.
        const QJsonArray r = o.value(u"rect").toArray();
        if (r.size() != 4)
            fail(u"%1: \"rect\" має містити x, y, ширину й висоту"_s.arg(obj.name));
        obj.rect = {r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()};
        obj.text = o.value(u"text").toString();
        // A missing font reads as an empty object, so every field keeps FontSpec's defaults.
        obj.font = parseFont(o.value(u"font").toObject(), obj.name);
        obj.color = color(o, u"color"_s, Qt::black, obj.name);
        // An absent fill stays an invalid QColor, which the template treats as transparent.
        obj.fill = color(o, u"fill"_s, QColor(), obj.name);
        obj.hAlign = choice<HAlign>(o, u"hAlign"_s, obj.name,
                                    {{u"left"_s, HAlign::Left},
                                     {u"center"_s, HAlign::Center},
                                     {u"right"_s, HAlign::Right},
                                     {u"justify"_s, HAlign::Justify}},
                                    HAlign::Left);
        obj.vAlign = choice<VAlign>(
            o, u"vAlign"_s, obj.name,
            {{u"top"_s, VAlign::Top}, {u"center"_s, VAlign::Center}, {u"bottom"_s, VAlign::Bottom}},
            VAlign::Top);
        obj.shift = choice<ShiftMode>(o, u"shift"_s, obj.name,
                                      {{u"always"_s, ShiftMode::Always},
                                       {u"overlap"_s, ShiftMode::WhenOverlapped},
                                       {u"never"_s, ShiftMode::Never}},
                                      ShiftMode::Always);
        obj.shape = choice<ShapeKind>(
            o, u"shape"_s, obj.name,
            {{u"rectangle"_s, ShapeKind::Rectangle}, {u"diamond"_s, ShapeKind::Diamond}},
            ShapeKind::Rectangle);
        obj.frame = parseFrame(o.value(u"frame").toObject(), obj.name);
        obj.pen = parsePen(o.value(u"pen").toObject(), obj.name);
        obj.wordWrap = o.value(u"wordWrap").toBool(true);
        obj.grow = o.value(u"grow").toBool(false);
        obj.fit = o.value(u"fit").toBool(false);
        // fit and expressions are each allowed on one kind only, so a misplaced flag fails here.
        if (obj.fit && obj.kind != ObjectKind::Text)
            fail(u"%1: \"fit\" буває лише в текстового об’єкта"_s.arg(obj.name));
        obj.markup = o.value(u"markup").toBool(false);
        obj.expressions = o.value(u"expressions").toBool(false);
        if (obj.expressions && obj.kind != ObjectKind::RichText)
            fail(
                u"%1: \"expressions\" буває лише в об’єкта з форматованим текстом"_s.arg(obj.name));
        obj.visible = o.value(u"visible").toBool(true);
        obj.rotation = o.value(u"rotation").toInt(0);
        // Only the two angles are accepted; any other value, including 180, fails.
        if (obj.rotation != 0 && obj.rotation != 90)
            fail(u"%1: кут повороту має бути 0 або 90"_s.arg(obj.name));
        return obj;
    }

    // An absent key gives the fallback; a present value must match a table key exactly, case
    // included, or it fails.
    template <typename E>
    E choice(const QJsonObject& o, const QString& key, const QString& name,
             const QHash<QString, E>& values, E fallback) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!values.contains(v.toString()))
            fail(u"%1: невідоме значення %2 \"%3\""_s.arg(name, key, v.toString()));
        return values.value(v.toString());
    }

    // QColor::fromString takes colour names and "#" hex forms; anything it cannot read fails
    // rather than falling back.
    QColor color(const QJsonObject& o, const QString& key, QColor fallback, const QString& name) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        const QColor c = QColor::fromString(v.toString());
        if (!c.isValid())
            fail(u"%1: \"%2\" не є кольором"_s.arg(name, v.toString()));
        return c;
    }

    FontSpec parseFont(const QJsonObject& o, const QString& name) {
        // The extra words in the area name tell a font's bad key apart from the object's own.
        checkKeys(o, {u"family"_s, u"size"_s, u"bold"_s, u"italic"_s, u"letterSpacing"_s},
                  name + u" font"_s);
        FontSpec f;
        // Absent family and size keep FontSpec's defaults, Tahoma at 10 points.
        f.family = o.value(u"family").toString(f.family);
        f.size = number(o, u"size"_s, f.size);
        f.bold = o.value(u"bold").toBool(false);
        f.italic = o.value(u"italic").toBool(false);
        f.letterSpacing = number(o, u"letterSpacing"_s, 0);
        return f;
    }

    PenSpec parsePen(const QJsonObject& o, const QString& name) {
        checkKeys(o, {u"color"_s, u"width"_s, u"style"_s}, name + u" pen"_s);
        PenSpec p;
        p.color = color(o, u"color"_s, Qt::black, name);
        // Widths stay in template pixels, 1 by default.
        p.width = number(o, u"width"_s, 1.0);
        const QString style = o.value(u"style").toString(u"solid"_s);
        if (style != u"solid" && style != u"dot" && style != u"dash")
            fail(u"%1: невідомий стиль лінії \"%2\""_s.arg(name, style));
        // Solid, the default, leaves both flags false.
        p.dotted = style == u"dot";
        p.dashed = style == u"dash";
        return p;
    }

    FrameSpec parseFrame(QJsonObject o, const QString& name) {
        // "sides" is taken out first, because parsePen's key check would reject it; the rest of
        // the frame object must be pen keys.
        const QString sides = o.take(u"sides").toString();
        FrameSpec f;
        f.pen = parsePen(o, name);
        // "all" turns on every side; otherwise each letter turns on its side, so "lb" gives left
        // and bottom. No sides means no frame lines, though the pen is still read.
        const bool all = sides == u"all";
        f.left = all || sides.contains(u'l');
        f.top = all || sides.contains(u't');
        f.right = all || sides.contains(u'r');
        f.bottom = all || sides.contains(u'b');
        return f;
    }

    QString fSource;
    QJsonObject fStyles;
    // A new parser is made for each parse, so the count starts at 0 for each template.
    qsizetype fObjectCount = 0;
};

} // namespace

// The first band of the kind in template order wins; nullptr when there is none.
const ReportBand* ReportTemplate::band(BandKind kind) const {
    for (const ReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

// Searches bands and objects in order and returns the first match. Names here are the expanded
// ones, with group suffixes and filled "{n}".
ReportObject* ReportTemplate::findObject(const QString& name) {
    for (ReportBand& b : bands)
        for (ReportObject& o : b.objects)
            if (o.name == name)
                return &o;
    return nullptr;
}

const ReportObject* ReportTemplate::findObject(const QString& name) const {
    // Reuses the non-const search, which changes nothing.
    return const_cast<ReportTemplate*>(this)->findObject(name);
}

ReportTemplate ReportTemplate::parse(const QByteArray& json, const QString& source) {
    return TemplateParser(source).parse(json);
}

ReportTemplate ReportTemplate::load(const QString& reportName) {
    // The ":/" prefix reads from the Qt resources built into the application.
    const QString path = u":/reports/%1.json"_s.arg(reportName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(u"Немає шаблону звіту %1"_s.arg(reportName));
    return parse(file.readAll(), path);
}
