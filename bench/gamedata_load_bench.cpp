// The data load's food, recipe and level-result records: on a new save, where the food
// key move writes the file once (the moved levels and the marker as one group), beside the floor of the same durable
// writes (FileService::writeAtomic of strings of the very sizes written); and on the
// save of a player at level 300, where nothing is written. Set NUVELTA_BENCH_DIR to
// measure on another file system.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "bench/AllocCounter.h"
#include "bench/BenchWorld.h"
#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/SaveKeys.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Real file operations that remember the size of every whole-file write.
class SizeRecordingOps : public eng::FileOps {
public:
    int open(const std::string& p) override {
        pending = 0;
        return real().open(p);
    }
    bool write(int fd, const char* d, std::size_t n) override {
        pending += n;
        return real().write(fd, d, n);
    }
    bool sync(int fd) override { return real().sync(fd); }
    bool close(int fd) override { return real().close(fd); }
    bool rename(const std::string& a, const std::string& b) override {
        sizes.push_back(pending);
        return real().rename(a, b);
    }
    bool syncDir(const std::string& d) override { return real().syncDir(d); }
    bool remove(const std::string& p) override { return real().remove(p); }
    std::vector<std::size_t> sizes;

private:
    static eng::FileOps& real() { return eng::FileOps::posix(); }
    std::size_t pending = 0;
};

class BenchFolder {
public:
    BenchFolder() { bench::BenchWorld::useShippedAssets(); }
    std::string path() const { return ConfigXml::savePath(); }
    std::string floorPath() const { return folder_.dir() + "/floor.xml"; }

private:
    bench::BenchWorld folder_{"gamedata-bench"};
};

BenchFolder& folder() {
    static BenchFolder f;
    return f;
}

// A new save as the title's first read leaves it: created with its first-run values.
void freshNewSave() {
    fs::remove(folder().path());
    ConfigXml::reset();
    GameData::getInstance()->resetForTests();
    ConfigXml::getProp(SaveKeys::kReachedLevel);
    GameData::getInstance()->reachedLevel = 1;
}

void loadRecords() {
    GameData* data = GameData::getInstance();
    data->initAllStarVec(kLevelCount);
    data->initAllFinish();
    data->initAllFoodVec();
}

std::vector<std::size_t> newSaveWriteSizes() {
    freshNewSave();
    SizeRecordingOps ops;
    eng::FileService::instance().setOps(&ops);
    loadRecords();
    eng::FileService::instance().setOps(nullptr);
    return ops.sizes;
}

double floorSeconds(const std::vector<std::string>& images) {
    const auto start = Clock::now();
    for (const std::string& bytes : images)
        benchmark::DoNotOptimize(eng::FileService::instance().writeAtomic(folder().floorPath(), bytes));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> imagesOfSizes(const std::vector<std::size_t>& sizes) {
    std::vector<std::string> images;
    for (std::size_t n : sizes) images.emplace_back(n, 'x');
    return images;
}

// The load and its floor, interleaved so both see the same machine; the time reported
// is the load's.
void BM_NewSaveLoadBesideFloor(benchmark::State& state) {
    const std::vector<std::string> images = imagesOfSizes(newSaveWriteSizes());
    double loadTotal = 0;
    double floorTotal = 0;
    for (auto _ : state) {
        freshNewSave();
        const auto start = Clock::now();
        loadRecords();
        const double load = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(load);
        loadTotal += load;
        floorTotal += floorSeconds(images);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["writes"] = static_cast<double>(images.size());
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["load_ms"] = loadTotal / n * 1e3;
    state.counters["load/floor"] = loadTotal / floorTotal;
}
BENCHMARK(BM_NewSaveLoadBesideFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void put(tinyxml2::XMLElement* section, const std::string& key, int value) {
    std::string text = std::to_string(value);
    ConfigXml::encodeWithNum(text);
    section->SetAttribute(key.c_str(), text.c_str());
}

// Every key a player at level 300 has: 299 won levels with their awards, upgraded
// foods and kitchen, the album of the dishes and drinks due, prizes, tutorial flags.
std::string levelThreeHundredSave() {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    auto* root = doc.NewElement("config");
    doc.InsertEndChild(root);
    for (const char* name : ConfigXml::elemChArr) root->InsertEndChild(doc.NewElement(name));
    auto sec = [&](const char* name) { return root->FirstChildElement(name); };
    auto n = [](const char* prefix, int i) { return std::string(prefix) + std::to_string(i); };

    put(sec("Game1"), "game1", 300);
    put(sec("Game1"), "dateAdDate", 1270115);
    put(sec("Game1"), "dateAdCount", 3);
    put(sec("Game2"), "game2", 2345678);
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1011, 1012, 1013, 1014, 1015, 1016,
                   3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 1021, 1022, 1023})
        put(sec("Game2"), n("game1_", id), 1);
    put(sec("Game3"), "game3", 456);
    put(sec("Game4"), "game4", 21);
    put(sec("Game5"), "game5", 24);
    put(sec("Game5"), "addPowerMax", 1);
    put(sec("Game6"), "game6", 310);
    put(sec("Game7"), "game7", 7890123);
    put(sec("Game8"), "game8", 211);
    put(sec("Game9"), "game9", 301);
    for (int level = 1; level < 300; ++level) {
        put(sec("Game10"), n("game10_", level), 1 + level % 3);
        put(sec("Game11"), n("game11_", level), level % 3 == 0 ? 1 : 3);
        put(sec("Game12"), n("game12_", level), level % 3 == 0 ? 1 : 2);
    }
    for (int food = 0; food < 83; ++food) put(sec("Game13"), n("game13_", food), food % 5);  // the old keys stay
    for (int food = 101; food <= 183; ++food) put(sec("Game13"), n("game13_", food), food % 5);
    put(sec("Game13"), "gFoodUpReset", 1);
    const int kitchen[7] = {6, 5, 4, 6, 3, 3, 3};
    for (int item = 1; item <= 7; ++item) put(sec("Game14"), n("game14_", item), kitchen[item - 1]);
    for (int dish = 1; dish <= DISH_COUNT; ++dish)
        if (noodleUnlockTable[dish - 1] < 300) put(sec("Game15"), n("game15_", dish), dish % 7 == 0 ? 1 : 2);
    for (int machine = 1; machine <= 3; ++machine)
        for (int variety = 1; variety <= kitchen[machine - 1]; ++variety)
            put(sec("Game16"), n("game16_", 2000 + 10 * machine + variety), 2);
    for (int guest = 1; guest <= 8; ++guest) put(sec("Game17"), n("game17_", guest), 2);
    for (const char* flag : {"game18_phone", "game18_rubbish", "game18_snack", "game18_unlock", "game18_drink"})
        put(sec("Game18"), flag, 1);
    put(sec("Game19"), "game19", 1);
    put(sec("Game20"), "game20", 1);
    put(sec("Game20"), "language", 0);

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

void levelThreeHundredLoaded() {
    eng::FileService::instance().writeAtomic(folder().path(), levelThreeHundredSave());
    ConfigXml::reset();
    GameData::getInstance()->resetForTests();
    GameData::getInstance()->reachedLevel = ConfigXml::getProp(SaveKeys::kReachedLevel);
}

// The save already read, as at the data load.
void BM_LoadLevel300Save(benchmark::State& state) {
    levelThreeHundredLoaded();
    const unsigned parsesBefore = ConfigXml::parseCount;
    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) loadRecords();
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/iter"] = static_cast<double>(bench::allocationCount() - allocsBefore) / n;
    state.counters["parses/iter"] = static_cast<double>(ConfigXml::parseCount - parsesBefore) / n;
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(folder().path()));
    state.counters["totalStars"] = GameData::getInstance()->totalStars;
}
BENCHMARK(BM_LoadLevel300Save)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same with the one parse of the file that a fresh process makes.
void BM_LoadLevel300SaveWithParse(benchmark::State& state) {
    levelThreeHundredLoaded();
    for (auto _ : state) {
        ConfigXml::reset();
        loadRecords();
    }
}
BENCHMARK(BM_LoadLevel300SaveWithParse)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The rest of the data load's records on the same save, for comparison.
void BM_AlbumKitchenCapsulesLevel300Save(benchmark::State& state) {
    levelThreeHundredLoaded();
    GameData* data = GameData::getInstance();
    for (auto _ : state) {
        data->initTasksCustomerVec();
        data->initTasksDrinkVec();
        data->initTasksRamenVec();
        data->initCustomersAward(true);
        data->initDrinksAward(true);
        data->initRamenAward(true);
        data->initUpKitchenVec();
        data->initNdVec();
        data->initNdData();
    }
}
BENCHMARK(BM_AlbumKitchenCapsulesLevel300Save)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
