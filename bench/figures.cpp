#include "figures.h"

#include <algorithm>
#include <cstdio>

Figures& figures() {
    static Figures all;
    return all;
}

void Figures::add(const std::string& name, double budgetMs, Stamp start, Stamp end) {
    Figure& figure = fFigures[name];
    figure.budgetMs = budgetMs;
    if (end.wall == 0) {
        ++figure.missed;
        return;
    }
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
    const auto found = fFigures.find(name);
    return found == fFigures.end() ? 0 : percentile(found->second.wall, 0.5);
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
        std::printf("%-62s %6.0f %8.2f %8.2f %8.2f %8.2f %4zu  %s%s\n", name.c_str(),
                    figure.budgetMs, percentile(figure.wall, 0.5), p99, percentile(figure.cpu, 0.5),
                    percentile(figure.cpu, 0.99), figure.wall.size(),
                    figure.wall.empty() || p99 > figure.budgetMs ? "OVER" : "within",
                    figure.missed ? " (some inputs showed no frame)" : "");
    }
    if (!fComparisons.empty())
        std::printf("\n%-62s %8s\n", "side by side: peer p50 / our p50 (above 1: ours is ahead)",
                    "ratio");
    for (const auto& [ours, peer] : fComparisons) {
        const double our = p50(ours);
        std::printf("%-62s %8.2f\n", (peer + " / " + ours).c_str(), our > 0 ? p50(peer) / our : 0);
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
