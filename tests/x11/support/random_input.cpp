/*
 * Chooses the next random input event from what the program shows. choicesFor() builds weighted
 * choices for the window in front, each a function that makes an Event, and next() draws one with
 * the member Mersenne Twister, so one seed gives one sequence for the same scenes. Clicks are
 * placed from the front window's top left corner through clickThen() and fixed offsets. Typing
 * comes either as a Type event or after a click.
 */
#include "random_input.h"

using namespace Qt::StringLiterals;

namespace {

using Event = RandomInput::Event;

// Keys a person presses, Ukrainian letters with and without Shift among them.
const QStringList Keys = {
    u"Tab"_s,
    u"shift+Tab"_s,
    u"Return"_s,
    u"Escape"_s,
    u"Up"_s,
    u"Down"_s,
    u"Left"_s,
    u"Right"_s,
    u"space"_s,
    u"F10"_s,
    u"BackSpace"_s,
    u"Delete"_s,
    u"Home"_s,
    u"End"_s,
    u"Page_Down"_s,
    u"a"_s,
    u"shift+z"_s,
    u"5"_s,
    u"0"_s,
    u"period"_s,
    u"Cyrillic_ka"_s,
    u"shift+Cyrillic_ES"_s,
    u"Ukrainian_i"_s,
    u"shift+Ukrainian_YI"_s,
    u"Ukrainian_ie"_s,
    u"Cyrillic_shorti"_s,
    u"ctrl+s"_s,
    u"ctrl+p"_s,
};
// Texts typed into whatever has the focus: names, dates, numbers, searches.
const QStringList Texts = {
    u"Іваненко"_s, u"Марія"_s,    u"15.05.1994"_s, u"31.12.2011"_s,  u"0501234567"_s,
    u"01001"_s,    u"Шевченка"_s, u"12"_s,         u"Залізничний"_s, u"гімназія"_s,
    u"Київ"_s,     u"Ї"_s,        u"99.99.9999"_s, u"'"_s,           u"ґ"_s,
};

Event keys(const QStringList& names) {
    // The braces fill Event's fields in order: kind, keys, at, description, text.
    return {Event::Kind::Keys, names, {}, names.join(u' '), {}};
}

Event typed(const QString& text) {
    // A Type event carries its text as the only entry of keys, not in text.
    return {Event::Kind::Type, {text}, {}, u"type \"%1\""_s.arg(text), {}};
}

Event click(const QPoint& at, const QString& what) {
    return {Event::Kind::Click, {}, at, u"click %1,%2 %3"_s.arg(at.x()).arg(at.y()).arg(what), {}};
}

// A click at a point of the window, given from its top left corner, followed by keys and by
// typing: an editor filled in.
Event clickThen(const ProgramScene& scene, const QPoint& offset, const QString& what,
                const QStringList& after = {}, const QString& text = {}) {
    // offset is from the window's top left corner, so Forward (733, 530) on a window at (100, 50)
    // clicks the screen at (833, 580).
    Event event = click(scene.window.topLeft() + offset, what);
    event.keys = after;
    event.text = text;
    if (!after.isEmpty())
        event.description += u", then "_s + after.join(u' ');
    if (!text.isEmpty())
        event.description += u", then type \"%1\""_s.arg(text);
    return event;
}

std::function<Event(const ProgramScene&)> pressingKey(const QString& name) {
    return [name](const ProgramScene&) { return keys({name}); };
}

// How much more often than a random key or click the commands that move a registration on
// come on the data-entry steps and in the pickers: several of them in a row fill a page.
constexpr int Purpose = 3;

template <typename Choices> Choices weighted(Choices choices, int factor) {
    // Works on a copy of the list and returns it scaled: weight 6 with factor 3 becomes 18.
    for (auto& choice : choices)
        choice.weight *= factor;
    return choices;
}

// The main window's commands, from its top left corner.
const QPoint Forward(733, 530); // "СТАРТ", "Далі" and "ФІНІШ" share the place
const QPoint AboutMenu(60, 541);
// The step pages start at (211, 2) in the main window.
QPoint onPage(int x, int y) {
    // For example, onPage(174, 88) is (385, 90) in the window.
    return QPoint(211 + x, 2 + y);
}

} // namespace

RandomInput::Event RandomInput::anyKey() {
    return keys({oneOf(Keys)});
}

RandomInput::Event RandomInput::anyText() {
    return typed(oneOf(Texts));
}

RandomInput::Event RandomInput::clickSomewhere(const ProgramScene& scene) {
    // With a pop-up open, below(2) gives 1 half the time, and then the click lands in the pop-up;
    // otherwise it lands in the window.
    const QRect area = !scene.popUp.isNull() && below(2) ? scene.popUp : scene.window;
    // Width and height are held at least 1 so below() never gets the empty range 0..-1.
    const QPoint at(area.x() + below(std::max(1, area.width())),
                    area.y() + below(std::max(1, area.height())));
    // On average one click in eight becomes a double click.
    if (below(8) == 0)
        return {
            Event::Kind::DoubleClick, {}, at, u"double-click %1,%2"_s.arg(at.x()).arg(at.y()), {}};
    return click(at, {});
}

QList<RandomInput::Choice> RandomInput::stepChoices(int step) {
    const auto on = [](QPoint offset, QString what, QStringList after = {}, QString text = {}) {
        return
            [=](const ProgramScene& scene) { return clickThen(scene, offset, what, after, text); };
    };
    // Only steps 200, 210, 230 and 300 have page-specific choices. Any other step, including 0
    // from "step ?", gives none.
    switch (step) {
    case 200:
        return {{2, on(onPage(174, 88), u"region"_s, {u"Down"_s})},
                {6, on(onPage(69, 136), u"birth day"_s, {u"ctrl+a"_s}, u"15.05.1994"_s)},
                {2, on(onPage(174, 184), u"document"_s, {u"Down"_s})},
                {2, on(onPage(174, 232), u"phones"_s)},
                {3, on(onPage(294, 338), u"registration type"_s, {u"Return"_s})},
                {5, on(onPage(509, 393), u"school \"Вибрати\""_s)}};
    case 210:
        return {{5, on(onPage(528, 86), u"address \"Вибрати\""_s)},
                {3, on(onPage(66, 150), u"post index"_s, {u"ctrl+a"_s}, u"01001"_s)},
                {2, on(onPage(203, 150), u"street type"_s, {u"Down"_s})},
                {2, on(onPage(390, 150), u"street"_s, {u"ctrl+a"_s}, u"Шевченка"_s)},
                {2, on(onPage(96, 196), u"house"_s, {u"ctrl+a"_s}, u"12"_s)},
                {3, on(onPage(46, 320), u"conclusion \"Ні\""_s)},
                {3, on(onPage(46, 454), u"translation \"Ні\""_s)}};
    case 230:
        return {{6, [this](const ProgramScene& scene) {
                     // One of twelve subject rows 26 pixels apart. Row 11 is clicked at page y 94
                     // + 286 = 380 and labelled "subject 12".
                     const int row = below(12);
                     return clickThen(scene, onPage(32, 94 + 26 * row),
                                      u"subject %1"_s.arg(row + 1));
                 }}};
    case 300:
        return {{10, on(onPage(292, 294), u"\"Друк документів\""_s)}};
    default:
        return {};
    }
}

// The pickers: a place in the territory tree, an institution in the list, "Обрати".
QList<RandomInput::Choice> RandomInput::pickerChoices(const ProgramScene& scene) {
    const bool school = scene.name == u"school picker";
    const QPoint choose = school ? QPoint(635, 534) : QPoint(165, 404);
    QList<Choice> choices = {
        {6,
         [this, school](const ProgramScene& s) {
             // The school picker has 30 rows 15 pixels apart from y 41. The other picker has 19
             // rows 16 pixels apart from y 76, so its row 18 lands at y 364.
             const int row = below(school ? 30 : 19);
             const QPoint at = school ? QPoint(100, 41 + 15 * row) : QPoint(120, 76 + 16 * row);
             return clickThen(s, at, u"place %1"_s.arg(row + 1));
         }},
        {4, [choose](const ProgramScene& s) { return clickThen(s, choose, u"\"Обрати\""_s); }},
        {4, pressingKey(u"Down"_s)},
        {2, pressingKey(u"Tab"_s)},
        {2, pressingKey(u"Return"_s)},
    };
    // Only the school picker gets the institution list: 8 rows 17 pixels apart at x 500.
    if (school)
        choices << Choice{5, [this](const ProgramScene& s) {
                              const int row = below(8);
                              return clickThen(s, QPoint(500, 37 + 17 * row),
                                               u"institution %1"_s.arg(row + 1));
                          }};
    return choices;
}

QList<RandomInput::Choice> RandomInput::choicesFor(const ProgramScene& scene) {
    // These four generic choices, weighing 25 together, are offered on every scene.
    QList<Choice> choices = {
        {12, [this](const ProgramScene&) { return anyKey(); }},
        {4, [this](const ProgramScene&) { return anyText(); }},
        {8, [this](const ProgramScene& s) { return clickSomewhere(s); }},
        {1,
         [](const ProgramScene&) {
             return Event{Event::Kind::Close, {}, {}, u"alt+F4"_s, {}};
         }},
    };
    const auto pressing = [](QStringList names) {
        return [=](const ProgramScene&) { return keys(names); };
    };
    if (scene.mainWindow()) {
        // The step number follows "step ": "step 230" gives 230, and "step ?" gives 0.
        const int step = scene.name.mid(5).toInt();
        // From step 200 on, "Далі" weighs 24 instead of 20, the About menu 1 instead of 3, and the
        // page's own choices are tripled. On step 230 the total is 25 + 24 + 1 + 18 = 68, so
        // "Далі" comes about once in three events.
        choices << Choice{step >= 200 ? 8 * Purpose : 20, [](const ProgramScene& s) {
                              return clickThen(s, Forward, u"\"Далі\""_s);
                          }};
        choices << Choice{step >= 200 ? 1 : 3, [](const ProgramScene& s) {
                              return clickThen(s, AboutMenu, u"\"Про програму\""_s);
                          }};
        choices << weighted(stepChoices(step), Purpose);
    } else if (scene.name == u"About box") {
        choices << Choice{12, [](const ProgramScene& s) {
                              Event event = clickThen(s, QPoint(40, 40), u"picture"_s);
                              // Keeps clickThen's position and description but sends a double
                              // click.
                              event.kind = Event::Kind::DoubleClick;
                              return event;
                          }};
        choices << Choice{4, pressing({u"Return"_s})};
    } else if (scene.name == u"game") {
        choices << Choice{20, [this](const ProgramScene&) {
                              return keys({oneOf(QStringList{u"Left"_s, u"Right"_s, u"Up"_s,
                                                             u"Down"_s, u"space"_s})});
                          }};
        choices << Choice{3, pressing({u"Escape"_s})};
    } else if (scene.name.endsWith(u"picker")) {
        // Both picker names end in "picker", so the address and school pickers share this branch.
        choices << weighted(pickerChoices(scene), Purpose);
    } else if (scene.name == u"preview") {
        choices << Choice{4, pressing({u"ctrl+s"_s})} << Choice{3, pressing({u"Escape"_s})}
                << Choice{2, pressing({u"ctrl+p"_s})};
    } else if (scene.name == u"start") {
        // The printers question before the main window: mostly "Так", so that the run goes on.
        choices << Choice{
            8, [](const ProgramScene& s) { return clickThen(s, QPoint(178, 93), u"\"Так\""_s); }};
    } else {
        // Questions, messages and the save dialog: mostly answered.
        choices << Choice{8, pressing({u"Return"_s})} << Choice{3, pressing({u"Escape"_s})};
    }
    return choices;
}

RandomInput::Event RandomInput::next(const ProgramScene& scene) {
    const QList<Choice> choices = choicesFor(scene);
    int total = 0;
    for (const Choice& choice : choices)
        total += choice.weight;
    // pick is uniform in 0..total-1, and each choice takes a slice of that range as wide as its
    // weight. With the first weights 12, 4, 8 and 1, pick 17 passes the keys (17 - 12 = 5) and the
    // typing (5 - 4 = 1) and falls on the click.
    int pick = below(total);
    for (const Choice& choice : choices) {
        if (pick < choice.weight)
            return choice.make(scene);
        pick -= choice.weight;
    }
    return choices.last().make(scene);
}
