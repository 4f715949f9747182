// Checks the aspect fit against a model of its rule built on exact integer arithmetic, for every
// photo shape up to a size on the common page sizes, and lists the shapes whose fit differs from
// the former computation (the ratio divided in extended precision, then rounded to double).
//
//   fit-sweep [largest side, 12000] [rows to list, 40]
//
// The model: the ratio is the photo's width divided by its height, rounded once to 53 significant
// bits (to nearest, ties to even); each product or quotient of a box side and that ratio is
// rounded to 64 significant bits, as the x87 extended format holds it, and then truncated.

#include "print/Placement.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvane;

namespace {

using u128 = unsigned __int128;

int bitLength(u128 v) {
    int n = 0;
    while (v) {
        v >>= 1;
        ++n;
    }
    return n;
}

// num / den rounded to `bits` significant bits, to nearest with ties to even: the result is
// mant * 2^exp with mant of exactly `bits` bits. num and den are positive and small enough that
// the shifted operands stay within 128 bits.
struct Rounded {
    u128 mant;
    int exp;
};

Rounded roundedQuotient(u128 num, u128 den, int bits) {
    int k = (bits - 1) - (bitLength(num) - bitLength(den)); // num * 2^k / den is near 2^(bits-1)
    for (;;) {
        const u128 n = k >= 0 ? num << k : num;
        const u128 d = k >= 0 ? den : den << -k;
        const u128 q = n / d;
        if (q < (u128(1) << (bits - 1))) {
            ++k;
            continue;
        }
        if (q >= (u128(1) << bits)) {
            --k;
            continue;
        }
        const u128 r = n % d;
        u128 mant = q;
        if (2 * r > d || (2 * r == d && (q & 1)))
            ++mant;
        int exp = -k;
        if (mant == (u128(1) << bits)) {
            mant >>= 1;
            ++exp;
        }
        return {mant, exp};
    }
}

// The whole part of mant * 2^exp (not negative).
std::int64_t wholePart(Rounded v) {
    return std::int64_t(v.exp >= 0 ? v.mant << v.exp : v.mant >> -v.exp);
}

struct Fit {
    int width;
    int height;
};

Fit modelFit(int pw, int ph, int bw, int bh) {
    if (pw <= 0 || ph <= 0)
        return {bw, bh};
    const Rounded ratio = roundedQuotient(u128(pw), u128(ph), 53);
    // side x ratio and side / ratio, each rounded to 64 bits and truncated.
    auto times = [&](int side) -> int {
        if (side == 0)
            return 0;
        Rounded p = roundedQuotient(u128(side) * ratio.mant, 1, 64);
        p.exp += ratio.exp;
        return int(wholePart(p));
    };
    auto over = [&](int side) -> int {
        if (side == 0)
            return 0;
        Rounded q = roundedQuotient(u128(side), ratio.mant, 64);
        q.exp -= ratio.exp;
        return int(wholePart(q));
    };
    if (ph < pw) {
        const int height = over(bw);
        if (height <= bh)
            return {bw, height};
        return {times(bh), bh};
    }
    const int width = times(bh);
    if (width <= bw)
        return {width, bh};
    return {bw, over(bw)};
}

// The former computation: the quotient formed in extended precision, then stored as a double.
Fit formerFit(int pw, int ph, int bw, int bh) {
    const long double r =
        static_cast<double>(static_cast<long double>(pw) / static_cast<long double>(ph));
    auto trunc = [](long double v) { return int(v); };
    if (ph < pw) {
        const int height = trunc(static_cast<long double>(bw) / r);
        if (height <= bh)
            return {bw, height};
        return {trunc(static_cast<long double>(bh) * r), bh};
    }
    const int width = trunc(static_cast<long double>(bh) * r);
    if (width <= bw)
        return {width, bh};
    return {bw, trunc(static_cast<long double>(bw) / r)};
}

} // namespace

int main(int argc, char* argv[]) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 12000;
    const int listed = argc > 2 ? std::atoi(argv[2]) : 40;
    // A4 and Letter at 300 and 600 dots per inch, each way up.
    const int pages[][2] = {{2480, 3508}, {3508, 2480}, {4960, 7016}, {7016, 4960},
                            {2550, 3300}, {3300, 2550}, {5100, 6600}, {6600, 5100}};
    long long checked = 0;
    long long wrong = 0;
    long long changed = 0;
    for (const auto& page : pages) {
        const int bw = page[0];
        const int bh = page[1];
        for (int pw = 1; pw <= largest; ++pw)
            for (int ph = 1; ph <= largest; ++ph) {
                const PageRect got = AspectFit(pw, ph, {0, 0, bw, bh});
                const Fit want = modelFit(pw, ph, bw, bh);
                ++checked;
                if (got.Right != want.width || got.Bottom != want.height) {
                    if (++wrong <= listed)
                        std::printf("WRONG %d x %d on %d x %d: %d x %d, the rule gives %d x %d\n",
                                    pw, ph, bw, bh, got.Right, got.Bottom, want.width, want.height);
                }
                const Fit before = formerFit(pw, ph, bw, bh);
                if (before.width != want.width || before.height != want.height) {
                    if (++changed <= listed)
                        std::printf("changed %d x %d on %d x %d: %d x %d (formerly %d x %d)\n", pw,
                                    ph, bw, bh, want.width, want.height, before.width,
                                    before.height);
                }
            }
        std::fflush(stdout);
    }
    std::printf("%lld fits checked (shapes up to %d x %d on %zu pages): %lld differ from the "
                "rule, %lld differ from the former computation\n",
                checked, largest, largest, sizeof pages / sizeof pages[0], wrong, changed);
    return wrong == 0 ? 0 : 1;
}
