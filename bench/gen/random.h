#pragma once
// A small deterministic random source for the generator: the same seed
// gives the same database on every machine and library version (the
// standard library's distributions are not portable, so none is used).
#include <cstdint>
#include <vector>

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // splitmix64.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [low, high].
    int range(int low, int high)
    {
        const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(next() % span);
    }
    // A number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    // An index in [0, n) where low indexes are drawn more often: the first
    // tenth of the items gets about a third of the draws.
    int skewed(int n)
    {
        const double u = unit();
        const int i = static_cast<int>(n * u * u);
        return i < n ? i : n - 1;
    }
    template <typename T>
    const T &pick(const std::vector<T> &items)
    {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }
    template <typename T, std::size_t N>
    const T &pick(const T (&items)[N])
    {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(N) - 1))];
    }

private:
    std::uint64_t m_state;
};
