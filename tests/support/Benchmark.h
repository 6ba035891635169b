#pragma once

#include <algorithm>
#include <functional>
#include <QElapsedTimer>
#include <vector>

// The figures of a benchmark: the best of three runs, since the machine's other work only adds to
// a run, and their median, in milliseconds.
struct Times {
    long long best, median;
};

// Three runs, each after its own untimed preparation.
inline Times threeRuns(const std::function<void()>& prepare, const std::function<void()>& run) {
    std::vector<qint64> ms;
    for (int i = 0; i < 3; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.elapsed());
    }
    std::sort(ms.begin(), ms.end());
    return {static_cast<long long>(ms[0]), static_cast<long long>(ms[1])};
}

inline Times threeRuns(const std::function<void()>& run) {
    return threeRuns([] {}, run);
}
