#pragma once

#include "frame_clock.h"

#include <map>
#include <string>
#include <vector>

// Every figure of a benchmark program: its budget and its samples by the clock and by
// processor time, printed at the end as a table of p50 and p99 with the verdict against the
// budget, then the ratios of side-by-side figures and single values such as memory.
class Figures {
public:
    // A sample from `start` to `end`; a zero `end` counts an input that showed no frame.
    void add(const std::string& name, double budgetMs, Stamp start, Stamp end);
    // Prints "<peer> / <ours>" of the two figures' p50 (above 1: ours is ahead).
    void compare(const std::string& ours, const std::string& peer);
    // A single value; a negative budget is none.
    void addValue(const std::string& name, double budget, double value, const char* unit);
    void addNote(const std::string& note) { fNotes.push_back(note); }
    // p50 of the figure by the clock (0 when it has no samples).
    double p50(const std::string& name) const;

    void print() const;

private:
    struct Figure {
        double budgetMs = 0;
        std::vector<double> wall, cpu;
        int missed = 0;
    };
    struct Value {
        std::string name;
        double budget;
        double value;
        const char* unit;
    };
    static double percentile(std::vector<double> samples, double fraction);

    std::map<std::string, Figure> fFigures;
    std::vector<std::pair<std::string, std::string>> fComparisons;
    std::vector<Value> fValues;
    std::vector<std::string> fNotes;
};

// The figures of the running benchmark program.
Figures& figures();
