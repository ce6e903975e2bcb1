// What a save costs against the floor of any durable write, on the save of a player at
// level 100: a single-value rewrite (ConfigXml::setProp: read, parse, change, print,
// atomic write) and a group rewrite (GameData::savePowerData: five values, one write),
// each timed beside a FileService::writeAtomic of the very bytes it wrote (same file,
// temp file, fsync, rename, folder fsync), interleaved so both see the same machine.
// Set NUVELTA_BENCH_DIR to measure on another file system.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tinyxml2.h>

#include "bench/AllocCounter.h"
#include "bench/BenchWorld.h"
#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void put(tinyxml2::XMLElement* section, const std::string& key, long value) {
    std::string text = std::to_string(value);
    ConfigXml::encodeWithNum(text);
    section->SetAttribute(key.c_str(), text.c_str());
}

tinyxml2::XMLElement* find(tinyxml2::XMLDocument& doc, const char* name) {
    return doc.RootElement()->FirstChildElement(name);
}

// Every key such a player has, written once without going through setProp.
std::string levelHundredSave() {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    auto* root = doc.NewElement("config");
    doc.InsertEndChild(root);
    for (const char* name : ConfigXml::elemChArr) root->InsertEndChild(doc.NewElement(name));

    put(find(doc, "Game1"), "game1", 100);
    put(find(doc, "Game1"), "dateAdDate", 1251227);
    put(find(doc, "Game1"), "dateAdCount", 2);
    put(find(doc, "Game2"), "game2", 1234567);
    for (int id = 1; id <= 30; ++id) put(find(doc, "Game2"), "game1_" + std::to_string(id), 1);
    put(find(doc, "Game3"), "game3", 345);
    put(find(doc, "Game4"), "game4", 17);
    put(find(doc, "Game5"), "game5", 24);
    put(find(doc, "Game5"), "addPowerMax", 1);
    put(find(doc, "Game6"), "game6", 12);
    put(find(doc, "Game7"), "game7", 7890123);
    put(find(doc, "Game8"), "game8", 123);
    put(find(doc, "Game9"), "game9", 106);
    for (int level = 1; level <= 100; ++level) {
        put(find(doc, "Game10"), "game10_" + std::to_string(level), 3);
        put(find(doc, "Game11"), "game11_" + std::to_string(level), 3);
        put(find(doc, "Game12"), "game12_" + std::to_string(level), 2);
    }
    for (int food = 101; food <= 183; ++food) put(find(doc, "Game13"), "game13_" + std::to_string(food), food % 5);
    put(find(doc, "Game13"), "gFoodUpReset", 1);
    for (int item = 1; item <= 7; ++item) put(find(doc, "Game14"), "game14_" + std::to_string(item), 3);
    for (int dish = 1; dish <= 40; ++dish) put(find(doc, "Game15"), "game15_" + std::to_string(dish), 2);
    for (int machine = 1; machine <= 2; ++machine)
        for (int variety = 1; variety <= 7; ++variety)
            put(find(doc, "Game16"), "game16_" + std::to_string(2000 + 10 * machine + variety), 2);
    for (int guest = 1; guest <= 7; ++guest) put(find(doc, "Game17"), "game17_" + std::to_string(guest), 2);
    for (const char* flag : {"game18_phone", "game18_rubbish", "game18_snack", "game18_unlock", "game18_drink"})
        put(find(doc, "Game18"), flag, 1);
    put(find(doc, "Game19"), "game19", 1);
    put(find(doc, "Game20"), "game20", 1);
    put(find(doc, "Game20"), "language", 0);

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

// One folder and one save per process, rebuilt before each benchmark.
class SaveFolder {
public:
    SaveFolder() { path_ = ConfigXml::savePath(); }

    void freshSave() {
        eng::FileService::instance().writeAtomic(path_, levelHundredSave());
        ConfigXml::reset();
        ConfigXml::getProp(SaveKeys::kReachedLevel);
    }
    const std::string& path() const { return path_; }

private:
    bench::BenchWorld folder_{"configxml-bench"};
    std::string path_;
};

SaveFolder& folder() {
    static SaveFolder f;
    return f;
}

// The posix calls minus the two syncs: what the XML work alone costs.
class NoSyncOps : public eng::FileOps {
public:
    int open(const std::string& p) override { return real().open(p); }
    bool write(int fd, const char* d, std::size_t n) override { return real().write(fd, d, n); }
    bool sync(int) override { return true; }
    bool close(int fd) override { return real().close(fd); }
    bool rename(const std::string& a, const std::string& b) override { return real().rename(a, b); }
    bool syncDir(const std::string&) override { return true; }
    bool remove(const std::string& p) override { return real().remove(p); }

private:
    static eng::FileOps& real() { return eng::FileOps::posix(); }
};

void report(benchmark::State& state, std::uint64_t allocsBefore) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs/iter"] = static_cast<double>(bench::allocationCount() - allocsBefore) / iterations;
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(folder().path()));
}

double secondsOf(const Clock::time_point& start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Times one save, then the floor: the bytes the save left, written again durably.
template <typename Save>
void besideFloor(benchmark::State& state, Save save) {
    double saveTotal = 0;
    double floorTotal = 0;
    const unsigned parsesBefore = ConfigXml::parseCount;
    for (auto _ : state) {
        auto start = Clock::now();
        save();
        const double one = secondsOf(start);
        state.SetIterationTime(one);
        saveTotal += one;

        const std::string bytes = eng::FileService::instance().readAll(folder().path());
        start = Clock::now();
        benchmark::DoNotOptimize(eng::FileService::instance().writeAtomic(folder().path(), bytes));
        floorTotal += secondsOf(start);
        // Read back as the game does after a write; the table already holds the values.
        benchmark::DoNotOptimize(ConfigXml::getUProp(SaveKeys::kCoins));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = saveTotal / n * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["save/floor"] = saveTotal / floorTotal;
    state.counters["parses/iter"] = static_cast<double>(ConfigXml::parseCount - parsesBefore) / n;
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(folder().path()));
}

void BM_SingleValueBesideFloor(benchmark::State& state) {
    folder().freshSave();
    std::uint32_t coins = 1234567;
    besideFloor(state, [&] { ConfigXml::setProp(SaveKeys::kCoins, ++coins); });
}
BENCHMARK(BM_SingleValueBesideFloor)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The balance save (time stamp, energy, energy clock, cash, coins) as one group.
void BM_GroupBesideFloor(benchmark::State& state) {
    folder().freshSave();
    GameData* data = GameData::getInstance();
    data->dataLoaded = true;
    unsigned tick = 0;
    besideFloor(state, [&] {
        ++tick;
        data->energy = static_cast<int>(tick % 24);
        data->energySeconds = static_cast<int>(tick % 300);
        data->cash = 345 + tick;
        data->coins = 1234567 + tick;
        data->savePowerData();
    });
}
BENCHMARK(BM_GroupBesideFloor)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_SetPropWithoutSyncs(benchmark::State& state) {
    folder().freshSave();
    NoSyncOps ops;
    eng::FileService::instance().setOps(&ops);
    std::uint32_t coins = 1234567;
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) ConfigXml::setProp(SaveKeys::kCoins, ++coins);
    report(state, before);
    eng::FileService::instance().setOps(nullptr);
}
BENCHMARK(BM_SetPropWithoutSyncs)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor without the two syncs: the file system calls alone.
void BM_FloorWithoutSyncs(benchmark::State& state) {
    folder().freshSave();
    NoSyncOps ops;
    eng::FileService::instance().setOps(&ops);
    const std::string bytes = eng::FileService::instance().readAll(folder().path());
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(eng::FileService::instance().writeAtomic(folder().path(), bytes));
    report(state, before);
    eng::FileService::instance().setOps(nullptr);
}
BENCHMARK(BM_FloorWithoutSyncs)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
