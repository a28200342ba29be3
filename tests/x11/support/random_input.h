#pragma once

#include "program_scene.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <random>

// Seeded random input for the program, as a restless person gives it: keys, typing and
// clicks inside the window in front, weighted towards what moves a registration on ("Далі",
// the editors of the data-entry steps, the pickers' and the preview's commands, the About box
// and its game), so that a few hundred events reach the program's deeper windows.
class RandomInput {
public:
    struct Event {
        enum class Kind { Keys, Type, Click, DoubleClick, Close };
        Kind kind = Kind::Keys;
        QStringList keys;    // Keys: X key names pressed in turn; Type: the text; clicks: the
                             // keys pressed after the click
        QPoint at;           // clicks: on the screen
        QString description; // for the log
        QString text;        // clicks: typed after the keys
    };

    explicit RandomInput(quint32 seed) : fRandom(seed) {}
    // The next event for what the program shows.
    Event next(const ProgramScene& scene);

private:
    struct Choice {
        int weight;
        std::function<Event(const ProgramScene&)> make;
    };
    QList<Choice> choicesFor(const ProgramScene& scene);
    QList<Choice> stepChoices(int step);
    QList<Choice> pickerChoices(const ProgramScene& scene);
    Event anyKey();
    Event anyText();
    Event clickSomewhere(const ProgramScene& scene);
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(fRandom); }
    template <typename T> const T& oneOf(const QList<T>& list) {
        return list[below(int(list.size()))];
    }

    std::mt19937 fRandom;
};
