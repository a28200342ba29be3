/*
 * Keeps named timing samples by the clock and by processor time in a vector of pairs searched
 * linearly, so the printed table follows the order in which each name first arrived. Each add
 * stores the differences of two stamps; p50 and cpuP50 take a nearest-rank percentile over a
 * sorted copy and give 0 for an unknown name. print writes the figures table, then comparisons as
 * peer over ours, then single values with their verdict, then notes. One instance serves the whole
 * process through figures().
 */
#include "figures.h"

#include <algorithm>
#include <cstdio>

// A function-local static, built on the first call and shared by every benchmark of the program.
Figures& figures() {
    static Figures all;
    return all;
}

const Figures::Figure* Figures::find(const std::string& name) const {
    for (const auto& [figureName, figure] : fFigures)
        if (figureName == name)
            return &figure;
    return nullptr;
}

Figures::Figure& Figures::named(const std::string& name) {
    for (auto& [figureName, figure] : fFigures)
        if (figureName == name)
            return figure;
    // A name not yet seen gets an empty figure appended, which fixes its place in the printed
    // table.
    return fFigures.emplace_back(name, Figure{}).second;
}

void Figures::add(const std::string& name, double budgetMs, Stamp start, Stamp end, bool framed) {
    Figure& figure = named(name);
    // Each add overwrites the budget, so the budget of the latest sample is the one printed.
    figure.budgetMs = budgetMs;
    if (!framed)
        ++figure.unframed;
    figure.wall.push_back(end.wall - start.wall);
    figure.cpu.push_back(end.cpu - start.cpu);
}

void Figures::compare(const std::string& ours, const std::string& peer) {
    fComparisons.emplace_back(ours, peer);
}

void Figures::addValue(const std::string& name, double budget, double value, const char* unit) {
    fValues.push_back({name, budget, value, unit});
}

double Figures::p50(const std::string& name) const {
    const Figure* figure = find(name);
    return figure ? percentile(figure->wall, 0.5) : 0;
}

double Figures::cpuP50(const std::string& name) const {
    const Figure* figure = find(name);
    return figure ? percentile(figure->cpu, 0.5) : 0;
}

double Figures::percentile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<size_t>(fraction * double(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

void Figures::print() const {
    std::printf("\n%-62s %6s %8s %8s %8s %8s %4s\n", "figure (ms)", "budget", "p50", "p99",
                "cpu p50", "cpu p99", "n");
    for (const auto& [name, figure] : fFigures) {
        const double p99 = percentile(figure.wall, 0.99);
        std::printf("%-62s ", name.c_str());
        if (figure.budgetMs < 0)
            std::printf("%6s ", "-");
        else
            std::printf("%6.0f ", figure.budgetMs);
        std::printf("%8.2f %8.2f %8.2f %8.2f %4zu", percentile(figure.wall, 0.5), p99,
                    percentile(figure.cpu, 0.5), percentile(figure.cpu, 0.99), figure.wall.size());
        // The verdict compares p99, not p50, with the budget.
        if (figure.budgetMs >= 0)
            std::printf("  %s", p99 > figure.budgetMs ? "OVER" : "within");
        if (figure.unframed)
            std::printf("  (%d inputs changed nothing on the screen)", figure.unframed);
        std::printf("\n");
    }
    if (!fComparisons.empty())
        std::printf("\n%-62s %8s\n", "side by side: peer p50 / our p50 (above 1: ours is ahead)",
                    "ratio");
    for (const auto& [ours, peer] : fComparisons) {
        const double our = p50(ours);
        const double ourCpu = cpuP50(ours);
        // A ratio is 0 when our p50 is 0, which avoids a division by zero; a peer at 3 ms against
        // ours at 1.5 ms prints 2.00.
        std::printf("%-62s %8.2f  (by processor time %.2f)\n", (peer + " / ours").c_str(),
                    our > 0 ? p50(peer) / our : 0, ourCpu > 0 ? cpuP50(peer) / ourCpu : 0);
    }
    std::printf("\n%-62s %6s %8s\n", "value", "budget", "");
    for (const Value& value : fValues) {
        if (value.budget < 0)
            std::printf("%-62s %6s %8.2f %s\n", value.name.c_str(), "-", value.value, value.unit);
        else
            std::printf("%-62s %6.0f %8.2f %s  %s\n", value.name.c_str(), value.budget, value.value,
                        value.unit, value.value <= value.budget ? "within" : "OVER");
    }
    for (const std::string& note : fNotes)
        std::printf("%s\n", note.c_str());
}
