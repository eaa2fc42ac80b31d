#pragma once
// The console report, followed by a table that puts each benchmark of a group ("Decode/Stb") beside the group's
// Qt row ("Decode/Qt") of the same run: CPU time per item (per picture or per page change) and the ratio to Qt.
// With repetitions, the medians are compared.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single)
                continue;
            const auto items = run.counters.find("items_per_second");
            // CPU time of one item: the items' rate is per second of CPU time.
            const double perItem = items != run.counters.end() && items->second.value > 0
                ? 1e3 / items->second.value
                : run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.function_name;
            if (name.find('/') == std::string::npos)
                continue;
            const std::string group = name.substr(0, name.find('/'));
            if (!groups_.count(group))
                order_.push_back(group);
            groups_[group].push_back({name, perItem});
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %14s %10s\n", "benchmark", "ms per item", "x Qt");
        for (const std::string& group : order_) {
            double qt = 0;
            for (const Row& row : groups_[group])
                if (row.name == group + "/Qt")
                    qt = row.ms;
            for (const Row& row : groups_[group]) {
                if (qt > 0)
                    std::printf("%-22s %14.3f %10.2f\n", row.name.c_str(), row.ms, row.ms / qt);
                else
                    std::printf("%-22s %14.3f %10s\n", row.name.c_str(), row.ms, "-");
            }
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        std::string name;
        double ms;
    };
    std::vector<std::string> order_;
    std::map<std::string, std::vector<Row>> groups_;
};
