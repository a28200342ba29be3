#pragma once

#include "frame_clock.h"

#include <string>
#include <vector>

// Every figure of a benchmark program: its budget and its samples by the clock and by
// processor time, printed at the end as a table of p50 and p99 with the verdict against the
// budget, then the ratios of side-by-side figures and single values such as memory.
class Figures {
public:
    // A figure without a budget has a negative one.
    static constexpr double NoBudget = -1;

    // A sample from `start` to `end`. An input whose effect changed nothing on the screen has
    // no frame: its sample ends when the input was handled, and the figure counts it.
    void add(const std::string& name, double budgetMs, Stamp start, Stamp end, bool framed = true);
    void add(const std::string& name, double budgetMs, Stamp start, const Frame& frame) {
        add(name, budgetMs, start, frame.end, frame.shown);
    }
    // Prints "<peer> / <ours>" of the two figures' p50 (above 1: ours is ahead).
    void compare(const std::string& ours, const std::string& peer);
    // A single value; a negative budget is none.
    void addValue(const std::string& name, double budget, double value, const char* unit);
    void addNote(const std::string& note) { fNotes.push_back(note); }
    // p50 of the figure by the clock and by processor time (0 when it has no samples).
    double p50(const std::string& name) const;
    double cpuP50(const std::string& name) const;

    void print() const;

private:
    struct Figure {
        double budgetMs = 0;
        std::vector<double> wall, cpu;
        int unframed = 0;
    };
    struct Value {
        std::string name;
        double budget;
        double value;
        const char* unit;
    };
    static double percentile(std::vector<double> samples, double fraction);

    const Figure* find(const std::string& name) const;
    Figure& named(const std::string& name); // made when missing

    std::vector<std::pair<std::string, Figure>> fFigures; // in the order they first came
    std::vector<std::pair<std::string, std::string>> fComparisons;
    std::vector<Value> fValues;
    std::vector<std::string> fNotes;
};

// The figures of the running benchmark program.
Figures& figures();
