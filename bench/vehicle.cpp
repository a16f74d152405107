// Speed of loading a vehicle: the floor plan of each default vehicle for the common pallets, then a grid
// of pallets with sides of 600 to 1400 mm in steps of 10 on the four vehicles (median, 95th percentile,
// largest, and how many plans took longer than 50 ms), all in processor time of the planning thread, so
// other work on a shared machine does not count. Then the whole load of the default design (floor,
// tiers, strength, payload), and the full calculation and the diameter search with the trip's cost per
// litre in the criterion beside the same without it.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bottle/FullCalculation.h"
#include "bottle/OptimalDiameterSearch.h"
#include "bottle/VehicleTransport.h"
#include "packing/VehicleFloor.h"

namespace {

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

template <class F>
double MedianMs(int runs, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadMs();
        work();
        times.push_back(ThreadMs() - start);
    }
    return Quantile(times, 0.5);
}

}  // namespace

int main() {
    const auto& vehicles = rz::DefaultVehicles();
    const double pallets[][2] = {{1200, 800}, {1200, 1000}, {1140, 1140}, {1219, 1016}, {800, 600}, {600, 400}};
    std::printf("floor plans (pallets on the floor, upper bound, ms):\n");
    for (const rz::Vehicle& v : vehicles) {
        std::printf("  %-32s", v.name.toUtf8().constData());
        for (const auto& p : pallets) {
            rz::FloorPlan plan;
            const double ms = MedianMs(5, [&] { plan = rz::PlanVehicleFloor(v.length, v.width, p[0], p[1]); });
            std::printf("  %gx%g: %lld/%lld %.2f", p[0], p[1], static_cast<long long>(plan.pallets),
                        static_cast<long long>(plan.upperBound), ms);
        }
        std::printf("\n");
    }

    std::vector<double> times;
    double worst = 0, worstL = 0, worstW = 0;
    int slow = 0, belowBound = 0;
    for (const rz::Vehicle& v : vehicles)
        for (int l = 600; l <= 1400; l += 10)
            for (int w = 600; w <= l; w += 10) {
                const double start = ThreadMs();
                const rz::FloorPlan plan = rz::PlanVehicleFloor(v.length, v.width, l, w);
                const double ms = ThreadMs() - start;
                times.push_back(ms);
                slow += ms > 50;
                belowBound += plan.pallets < plan.upperBound;
                if (ms > worst) worst = ms, worstL = l, worstW = w;
            }
    std::printf(
        "grid of %zu plans: median %.3f ms, 95%% %.3f ms, largest %.2f ms (%gx%g), over 50 ms: %d, "
        "below the upper bound: %d\n",
        times.size(), Quantile(times, 0.5), Quantile(times, 0.95), worst, worstL, worstW, slow, belowBound);

    const rz::FullCalculationResult design = rz::FullCalculation(rz::DesignParameters{});
    const rz::LoadedPallet pallet = rz::DesignLoadedPallet(design.parameters, design.model.state);
    for (const rz::Vehicle& v : vehicles) {
        rz::VehicleLoad load;
        const double ms = MedianMs(5, [&] {
            const rz::FloorPlan plan = rz::PlanVehicleFloor(v.length, v.width, pallet.length, pallet.width);
            load = rz::LoadVehicle(v, pallet, plan.pallets);
        });
        std::printf("default design in the %s: %lld pallets (%s), %.3f ms\n", v.name.toUtf8().constData(),
                    static_cast<long long>(load.pallets), rz::VehicleLimitName(load.limit), ms);
    }

    rz::DesignParameters withTrip;
    withTrip.vehicleCostInCriterion = true;
    const rz::DesignParameters plain;
    const double calcPlain = MedianMs(9, [&] { rz::FullCalculation(plain); });
    const double calcTrip = MedianMs(9, [&] { rz::FullCalculation(withTrip); });
    std::printf("full calculation: %.3f ms with the pallet term, %.3f ms with the trip's\n", calcPlain, calcTrip);
    const double searchPlain = MedianMs(3, [&] { rz::DiameterSearch(plain); });
    const double searchTrip = MedianMs(3, [&] { rz::DiameterSearch(withTrip); });
    std::printf("diameter search: %.1f ms with the pallet term, %.1f ms with the trip's\n", searchPlain, searchTrip);
    return 0;
}
