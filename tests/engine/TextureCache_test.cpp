// The archive key must reach every target that links the engine, as a build setting.
#ifndef NUVELTA_ARCHIVE_KEY
#error "NUVELTA_ARCHIVE_KEY is not passed by the build"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/ArchiveKey.h"
#include "engine/FileService.h"
#include "engine/MainThreadQueue.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Exercises the texture cache with small PNG files written to a temporary folder, through direct
// loads and through asynchronous requests answered on later frames. The free functions build the
// PNG bytes, and the fixture points the file service at the folder and resets the cache before and
// after the test body. Waiter nodes serve as request targets: they push what they receive, with
// the frame number, into the list behind g_deliveries, and the tests step frames and compare that
// list. A target has to be in the running scene when a queued completion comes due, so most tests
// enter a scene before they ask.
void put32(std::string& out, std::uint32_t v) {
    // PNG integers are stored most significant byte first, so the shifts run 24, 16, 8, 0: 640
    // (0x280) becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The checksum that closes a PNG chunk, worked out bit by bit without a table. The register starts
// as all ones and is inverted at the end, as the PNG format requires.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends length, type, data and checksum. The length counts the data alone while the checksum
// covers type and data: a 13-byte IHDR is written as length 13 but takes 25 bytes in the file. The
// type must point at four or more characters, since exactly four are read.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, crc32(body));
}

// A complete, valid RGBA PNG of the given size whose rows are all zero.
std::string png(std::uint32_t w, std::uint32_t h) {
    // Tests that damage a file rely on these offsets: signature at 0 to 7, IHDR length at 8 to 11,
    // its type at 12 to 15, width at 16 to 19, height at 20 to 23.
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    // The explicit count of 5 is needed because the zero bytes would otherwise end the string
    // after the second one.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filter 0, no interlace
    chunk(out, "IHDR", ihdr);
    // An empty stored-deflate stream is enough for size readers; pixels are not read.
    chunk(out, "IDAT", std::string("\x78\x01\x03\x00\x00\x00\x00\x01", 8));
    chunk(out, "IEND", "");
    return out;
}

// Records completions: which one, with what, in which frame.
struct Delivery {
    std::string who;
    // Null for a failed load, and also for the "asked" and "timer" entries, so check who before
    // reading meaning into it.
    const Texture* texture;
    std::uint64_t frame;
};
// Points at the list of the running test between SetUp and TearDown and is null outside them.
// Waiter writes through it unchecked, so its logging methods may run only in that span.
std::vector<Delivery>* g_deliveries = nullptr;

// A request target that logs what happens to it. Completions are logged under the bare node name
// and the timers under the name plus a suffix, so one list shows how they interleave.
class Waiter : public Node {
public:
    // If a flag is passed it must outlive the node, because the destructor writes through the
    // pointer.
    static Waiter* make(const std::string& name, bool* destroyed = nullptr) {
        Waiter* w = makeNode<Waiter>();
        w->setName(name);
        w->destroyed_ = destroyed;
        return w;
    }
    ~Waiter() override {
        if (destroyed_) *destroyed_ = true;
    }
    // A null texture is logged like any other, which lets a test tell a failed load from a
    // completion that did not come.
    void loaded(Texture* t) { g_deliveries->push_back({getName(), t, Stage::instance().frameCount()}); }
    // Asks from inside a timer, then optionally leaves the tree in the same call.
    void ask(float) {
        // Logged before the request, so a completion that ran inside the call would still appear
        // after this entry.
        g_deliveries->push_back({getName() + " asked", nullptr, Stage::instance().frameCount()});
        TextureCache::instance().addImageAsync(askFor, this, &Waiter::loaded);
        // Stays the last statement: the parent's reference goes here, and after that only the
        // pending request may be keeping this node alive.
        if (leaveAfterAsking) removeFromParent();
    }
    void note(float) { g_deliveries->push_back({getName() + " timer", nullptr, Stage::instance().frameCount()}); }
    bool leaveAfterAsking = false;
    // The picture name that ask() requests; set it before the timer fires.
    std::string askFor;
    bool* destroyed_ = nullptr;
};

// The cache and the file service are process-wide singletons, so this fixture saves or clears the
// state that one test could pass on to the next.
class Textures : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TextureCache::instance().reset();
        oldRoot = FileService::instance().assetRoot();
        FileService::instance().setAssetRoot(dir);
        g_deliveries = &deliveries;
    }
    void TearDown() override {
        // The engine goes down first and the delivery list is detached last, so a Waiter reached
        // during the resets still has a list to write to.
        EngineTest::TearDown();
        TextureCache::instance().reset();
        FileService::instance().setAssetRoot(oldRoot);
        g_deliveries = nullptr;
    }
    // Creates the file or replaces its content, and returns the full path. Tests call it again on
    // the same name to change a picture behind the cache's back.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // An EXPECT is used because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a string; hence the separate null check below.
        EXPECT_NE(f, nullptr);
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }
    // A scene with the waiter in it, entered.
    Scene* runWith(Node* n) {
        // The single frame lets the scene enter, so a request made after this call finds its
        // target in a running tree. With null the scene is empty, for tests that only need frames
        // to pass.
        Scene* scene = Scene::create();
        if (n) scene->addChild(n);
        Stage::instance().runWithScene(scene);
        frames(1);
        return scene;
    }
    static std::uint64_t frame() { return Stage::instance().frameCount(); }
    // Names only, in delivery order, so a test can compare order and count in one step.
    std::vector<std::string> whoGot() const {
        std::vector<std::string> out;
        for (const Delivery& d : deliveries) out.push_back(d.who);
        return out;
    }
    TextureCache& cache = TextureCache::instance();
    // Must be declared before dir, whose initializer reads the path: members are initialized in
    // declaration order.
    testing_support::TempFolder tempFolder;
    // A path such as "/tmp/x/" becomes "/tmp/x", so joining with "/" gives a single slash and the
    // result can be compared with the full path a texture reports.
    const std::string dir = tempFolder.path().substr(0, tempFolder.path().size() - 1);  // without the last '/'
    std::string oldRoot;
    std::vector<Delivery> deliveries;
};

TEST_F(Textures, ReadsThePixelSizeFromThePngHeader) {
    struct Case {
        std::uint32_t w, h;
    };
    // 70000 does not fit in 16 bits, so a reader that used only the low two bytes would fail, and
    // 0x7fffffff is the largest size PNG allows.
    const Case cases[] = {{1, 1}, {640, 1136}, {2048, 16}, {70000, 3}, {0x7fffffffu, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::string name = "p" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        const std::string full = write(name, png(c.w, c.h));
        Texture* t = cache.addImage(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelsWide(), c.w);
        EXPECT_EQ(t->getPixelsHigh(), c.h);
        // A float cannot hold 2147483647; the expected width rounds to 2147483648. The exact value
        // is therefore checked through the integer getters above.
        EXPECT_EQ(t->getContentSize(), Size(static_cast<float>(c.w), static_cast<float>(c.h)));
        EXPECT_EQ(t->getName(), name);
        EXPECT_EQ(t->getFullPath(), full);
        EXPECT_EQ(cache.getTextureForKey(name), t);
    }
}

TEST_F(Textures, AFileThatIsMissingOrNoPngGivesNullAndIsNotCached) {
    // The damaged copies below each change one property of this 8 x 4 picture, so a rejection can
    // be traced to that part of the header.
    const std::string good = png(8, 4);
    std::string badSignature = good;
    badSignature[1] = 'Q';
    std::string notIhdr = good;
    notIhdr[12] = 'i';
    std::string wrongLength = good;
    // Byte 11 is the low byte of the IHDR length, so the stated length drops from 13 to 12 while
    // the data stays as it was.
    wrongLength[11] = 12;
    std::string zeroWide = good;
    for (int i = 16; i < 20; ++i) zeroWide[static_cast<std::size_t>(i)] = 0;
    std::string zeroHigh = good;
    for (int i = 20; i < 24; ++i) zeroHigh[static_cast<std::size_t>(i)] = 0;
    std::string tooWide = good;
    // Byte 16 is the top byte of the width: 8 becomes 0x80000008, or 2147483656, just beyond the
    // limit of 2147483647.
    tooWide[16] = static_cast<char>(0x80);
    struct Case {
        const char* name;
        const char* bytes;  // null: no file at all
        std::string content;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, ""},
        {"empty", "", ""},
        {"text", "x", "just some text, long enough to hold a header"},
        {"bad signature", "x", badSignature},
        {"first chunk not IHDR", "x", notIhdr},
        {"IHDR of the wrong length", "x", wrongLength},
        {"zero width", "x", zeroWide},
        {"zero height", "x", zeroHigh},
        {"width past 2^31 - 1", "x", tooWide},
        {"cut inside the header", "x", good.substr(0, 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".png";
        // The bytes field only says whether a file is made; what goes into it is content. The
        // "empty" case thus creates a file of zero bytes, while "missing" creates none.
        if (c.bytes) write(name, c.content);
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_EQ(cache.getTextureForKey(name), nullptr);
    }
    const std::string folder = dir + "/folder.png";
    // A folder with a picture's name exists on disk, so finding the path is not enough for a load
    // to succeed.
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    EXPECT_EQ(cache.addImage("folder.png"), nullptr);
    EXPECT_EQ(cache.addImage(""), nullptr);
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST_F(Textures, ACachedPictureIsNotReadAgain) {
    const std::string full = write("logo.png", png(30, 20));
    Texture* t = cache.addImage("logo.png");
    ASSERT_NE(t, nullptr);
    // The same file by its full path is the same texture.
    EXPECT_EQ(cache.addImage(full), t);
    // The file now says 99 x 99, so a width of 30 below shows that the answer came from the cache
    // and not from disk.
    write("logo.png", png(99, 99));
    EXPECT_EQ(cache.addImage("logo.png"), t);
    EXPECT_EQ(t->getPixelsWide(), 30u);
    std::remove(full.c_str());
    EXPECT_EQ(cache.addImage("logo.png"), t);
    // A cached texture outlives the frame's release pool.
    frames(2);
    EXPECT_EQ(cache.getTextureForKey("logo.png"), t);
    EXPECT_EQ(t->getPixelsHigh(), 20u);
    // Removal forces the next request back to the disk, where the file is gone, so it gives null.
    // Do not use t after this line: the cache may have been its last owner.
    cache.removeTextureForKey("logo.png");
    EXPECT_EQ(cache.getTextureForKey("logo.png"), nullptr);
    EXPECT_EQ(cache.addImage("logo.png"), nullptr);
}

TEST_F(Textures, AnAsyncLoadOfACachedPictureCompletesInsideTheCall) {
    write("logo.png", png(5, 6));
    Texture* t = cache.addImage("logo.png");
    Waiter* w = Waiter::make("title");
    runWith(w);
    // No frame is stepped between this call and the check, so the completion must have run before
    // the call returned.
    cache.addImageAsync("logo.png", w, &Waiter::loaded);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].texture, t);
    // A target that is still being built (not yet in the tree) is answered too.
    Waiter* building = Waiter::make("building");
    cache.addImageAsync("logo.png", building, &Waiter::loaded);
    EXPECT_EQ(whoGot(), (std::vector<std::string>{"title", "building"}));
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(Textures, AnAsyncLoadCompletesInTheNextFrameBeforeItsTimers) {
    write("logo.png", png(12, 34));
    Waiter* w = Waiter::make("w");
    w->askFor = "logo.png";
    // The request comes from a timer in the middle of a frame, while the interval of 0 below logs
    // an entry every frame. Those entries mark where each frame's timers ran relative to the
    // completion.
    w->scheduleOnce(&Waiter::ask, 0.1f);
    w->schedule(&Waiter::note, 0.f);
    runWith(w);
    frames(12);
    // In the log: "w asked" in frame F, then frame F+1 starts with the completion,
    // before that frame's timers.
    std::size_t asked = deliveries.size();
    for (std::size_t i = 0; i < deliveries.size(); ++i)
        if (deliveries[i].who == "w asked") asked = i;
    ASSERT_LT(asked + 2, deliveries.size());
    const std::uint64_t f = deliveries[asked].frame;
    std::size_t done = deliveries.size();
    for (std::size_t i = 0; i < deliveries.size(); ++i)
        if (deliveries[i].who == "w") done = i;
    ASSERT_LT(done, deliveries.size());
    EXPECT_EQ(deliveries[done].frame, f + 1);
    // With F = 7 the log around the completion reads "w timer" 7, "w" 8, "w timer" 8. The
    // neighbours on both sides are checked because the frame number alone would not show that the
    // completion preceded the timers.
    EXPECT_EQ(deliveries[done - 1].who, "w timer");
    EXPECT_EQ(deliveries[done - 1].frame, f) << "nothing of frame F+1 ran before it";
    EXPECT_EQ(deliveries[done + 1].who, "w timer");
    EXPECT_EQ(deliveries[done + 1].frame, f + 1);
    ASSERT_NE(deliveries[done].texture, nullptr);
    EXPECT_EQ(deliveries[done].texture->getPixelsWide(), 12u);
    EXPECT_EQ(deliveries[done].texture->getPixelsHigh(), 34u);
    EXPECT_EQ(cache.getTextureForKey("logo.png"), deliveries[done].texture);
}

TEST_F(Textures, AnAsyncRequestBetweenFramesCompletesInTheNextFrame) {
    write("a.png", png(1, 2));
    Waiter* w = Waiter::make("w");
    runWith(w);
    // Taken between frames: if the counter reads 5 here, the completion must be logged with 6.
    const std::uint64_t asked = frame();
    cache.addImageAsync("a.png", w, &Waiter::loaded);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(cache.pendingAsyncCount(), 1u);
    frames(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].frame, asked + 1);
    frames(3);
    EXPECT_EQ(deliveries.size(), 1u) << "delivered once";
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(Textures, CompletionsComeInRequestOrderWhateverTheResult) {
    write("a.png", png(1, 1));
    write("b.png", png(2, 2));
    Waiter* w1 = Waiter::make("one");
    Waiter* w2 = Waiter::make("two");
    Waiter* w3 = Waiter::make("three");
    Node* root = Node::create();
    root->addChild(w1);
    root->addChild(w2);
    root->addChild(w3);
    runWith(root);
    // The requests go to two, three, one and one, which is neither the order of the nodes in the
    // tree nor that of the file names, so only request order can give the expected list.
    cache.addImageAsync("b.png", w2, &Waiter::loaded);
    cache.addImageAsync("missing.png", w3, &Waiter::loaded);
    cache.addImageAsync("a.png", w1, &Waiter::loaded);
    cache.addImageAsync("b.png", w1, &Waiter::loaded);
    frames(1);
    ASSERT_EQ(whoGot(), (std::vector<std::string>{"two", "three", "one", "one"}));
    EXPECT_EQ(deliveries[0].texture->getPixelsWide(), 2u);
    EXPECT_EQ(deliveries[1].texture, nullptr) << "a failed load reports null";
    EXPECT_EQ(deliveries[2].texture->getPixelsWide(), 1u);
    // Two requests for the same file in one batch must share one texture, so the pointers are
    // compared and not just the sizes.
    EXPECT_EQ(deliveries[3].texture, deliveries[0].texture);
    EXPECT_EQ(cache.getTextureForKey("missing.png"), nullptr);
}

TEST_F(Textures, ACompletionNeverReachesATargetThatLeftTheTree) {
    struct Case {
        const char* name;
        bool removeTarget;
        bool removeParent;
        bool addBack;
        bool delivered;
    };
    // What counts is whether the target is in the tree when the completion is due. A node that
    // left and came back before then is still answered.
    const Case cases[] = {
        {"still running", false, false, false, true},
        {"removed itself", true, false, false, false},
        {"its parent was removed", false, true, false, false},
        {"removed and added back", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop shares one fixture, so each case clears the stage, the cache and the log
        // itself. Otherwise late.png would be cached from the first case and answered inside the
        // call.
        Stage::instance().reset();
        cache.reset();
        deliveries.clear();
        write("late.png", png(3, 3));
        bool destroyed = false;
        Waiter* w = Waiter::make("w", &destroyed);
        Node* parent = Node::create();
        parent->addChild(w);
        Scene* scene = runWith(parent);
        cache.addImageAsync("late.png", w, &Waiter::loaded);
        if (c.removeTarget) {
            // This reference carries the node across the gap between the two parents' ownership;
            // the release below gives it back, leaving the tree and the pending request as owners.
            w->retain();
            w->removeFromParent();
            if (c.addBack) parent->addChild(w);
            w->release();
        }
        if (c.removeParent) scene->removeChild(parent);
        frames(1);
        EXPECT_EQ(deliveries.size(), c.delivered ? 1u : 0u);
        // Two more frames show that a delivered completion does not repeat and that a dropped one
        // does not turn up late.
        frames(2);
        EXPECT_EQ(deliveries.size(), c.delivered ? 1u : 0u);
        // Once answered or dropped, the target is let go.
        EXPECT_EQ(destroyed, (c.removeTarget && !c.addBack) || c.removeParent);
        EXPECT_EQ(cache.pendingAsyncCount(), 0u);
        Stage::instance().reset();  // while `destroyed` is still in scope
    }
}

TEST_F(Textures, AWaitingTargetIsKeptAliveUntilItsCompletionIsDropped) {
    write("late.png", png(3, 3));
    bool destroyed = false;
    Waiter* w = Waiter::make("w", &destroyed);
    w->askFor = "late.png";
    w->leaveAfterAsking = true;  // its only owner lets go in the frame of the request
    w->scheduleOnce(&Waiter::ask, 0.f);
    runWith(w);
    frames(3);
    // The log holds "w asked" but no plain "w": the request kept the node alive, yet having left
    // the tree it was not called.
    ASSERT_EQ(whoGot(), (std::vector<std::string>{"w asked"}));
    EXPECT_TRUE(destroyed) << "released once dropped";
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(Textures, AFunctionWithoutTargetIsAlwaysCalled) {
    write("a.png", png(4, 4));
    std::vector<const Texture*> got;
    // The functions capture a local by reference, so the frame that runs them has to be stepped
    // before this test returns.
    cache.addImageAsync("a.png", nullptr, [&](Texture* t) { got.push_back(t); });
    cache.addImageAsync("none.png", nullptr, [&](Texture* t) { got.push_back(t); });
    EXPECT_TRUE(got.empty());
    frames(1);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);
    // An empty function is accepted and simply not called.
    cache.addImageAsync("a.png", nullptr, TextureCache::Completion());
    cache.addImageAsync("b.png", nullptr, TextureCache::Completion());
    frames(1);
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(Textures, HeldCompletionsWaitUntilReleased) {
    write("a.png", png(7, 7));
    write("cached.png", png(8, 8));
    Texture* cached = cache.addImage("cached.png");
    Waiter* w = Waiter::make("w");
    Waiter* gone = Waiter::make("gone");
    Node* root = Node::create();
    root->addChild(w);
    root->addChild(gone);
    runWith(root);
    cache.holdAsync(true);
    EXPECT_TRUE(cache.isHoldingAsync());
    cache.addImageAsync("a.png", w, &Waiter::loaded);
    cache.addImageAsync("cached.png", w, &Waiter::loaded);  // held even though cached
    cache.addImageAsync("a.png", gone, &Waiter::loaded);
    // Many frames pass to show that a hold does not run out by itself.
    frames(30);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(cache.heldCount(), 3u);
    // The node leaves after its request was held, so the tree check has to happen at release and
    // not only when the request is made.
    gone->removeFromParent();
    frames(1);
    // Released at once, in request order, and never to a target that left.
    cache.releaseHeld();
    // Three were held but two are delivered. The one for the departed node is dropped, and the
    // held count still falls to 0.
    ASSERT_EQ(whoGot(), (std::vector<std::string>{"w", "w"}));
    ASSERT_NE(deliveries[0].texture, nullptr);
    EXPECT_EQ(deliveries[0].texture->getPixelsWide(), 7u);
    EXPECT_EQ(deliveries[1].texture, cached);
    EXPECT_EQ(cache.heldCount(), 0u);
    // Still holding: the next one waits too.
    cache.addImageAsync("a.png", w, &Waiter::loaded);
    frames(1);
    EXPECT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(cache.heldCount(), 1u);
}

TEST_F(Textures, StoppingTheHoldSendsHeldCompletionsToTheNextFrame) {
    write("a.png", png(7, 7));
    Waiter* w = Waiter::make("w");
    runWith(w);
    cache.holdAsync(true);
    cache.addImageAsync("a.png", w, &Waiter::loaded);
    frames(2);
    // Unlike releaseHeld(), ending the hold calls nothing by itself; the waiting completions go
    // out with the next frame.
    cache.holdAsync(false);
    EXPECT_TRUE(deliveries.empty());
    const std::uint64_t released = frame();
    frames(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].frame, released + 1);
    // Immediate again for cached pictures.
    cache.addImageAsync("a.png", w, &Waiter::loaded);
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(Textures, ACompletionThatAsksAgainIsAnsweredAFrameLater) {
    write("a.png", png(1, 1));
    write("b.png", png(2, 2));
    std::vector<std::uint64_t> at;
    cache.addImageAsync("a.png", nullptr, [&](Texture*) {
        at.push_back(frame());
        // b.png is not cached, so this request joins the queue while completions are being run. It
        // must wait for the next frame and not be served in the same pass.
        cache.addImageAsync("b.png", nullptr, [&](Texture*) { at.push_back(frame()); });
    });
    runWith(nullptr);
    frames(3);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[1], at[0] + 1);
}

TEST_F(Textures, RequestsHandedOverAtTheStartOfAFrameWaitForTheNext) {
    write("a.png", png(1, 1));
    std::vector<std::uint64_t> at;
    runWith(nullptr);
    std::uint64_t asked = 0;
    // The posted function runs at the start of a frame, near the point where completions are
    // delivered. A request made there must still wait a full frame, so if asked is 5 the answer
    // comes in 6.
    MainThreadQueue::instance().post([&] {
        asked = frame();
        cache.addImageAsync("a.png", nullptr, [&](Texture*) { at.push_back(frame()); });
    });
    frames(3);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], asked + 1);
}

TEST_F(Textures, AnEngineResetAbandonsLoadsStillPending) {
    write("a.png", png(1, 1));
    std::vector<std::string> got;
    bool destroyed = false;
    Waiter* w = Waiter::make("w", &destroyed);
    runWith(w);
    cache.addImageAsync("a.png", w, &Waiter::loaded);
    cache.addImageAsync("a.png", nullptr, [&](Texture*) { got.push_back("old"); });
    // Only the stage is reset here, not the cache, so the old requests remain queued and keep
    // their target alive.
    Stage::instance().reset();
    EXPECT_FALSE(destroyed) << "still held by the pending load";
    // The first request after a stage reset discards those made before it, so the node is released
    // inside this call, with no frame stepped. The function without a target is discarded as well,
    // which is why only "new" arrives.
    cache.addImageAsync("a.png", nullptr, [&](Texture*) { got.push_back("new"); });
    EXPECT_TRUE(destroyed) << "released when abandoned";
    frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"new"}));
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(Textures, ResetForgetsTexturesLoadsTheHoldAndTheKey) {
    // Counts the live objects before the test makes its own. Equality at the end shows that the
    // texture, the scene and the node were all released.
    const std::int64_t before = Ref::liveCount();
    write("a.png", png(1, 1));
    cache.addImage("a.png");
    cache.setArchiveKey(1, 2, 3, 4);
    bool destroyed = false;
    Waiter* w = Waiter::make("w", &destroyed);
    runWith(w);
    // Asked before the hold starts and followed by a second request under it, so reset() has both
    // a queued and a held load to let go, each with the same target.
    cache.addImageAsync("b.png", w, &Waiter::loaded);
    cache.holdAsync(true);
    cache.addImageAsync("a.png", w, &Waiter::loaded);
    Stage::instance().reset();
    cache.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(cache.pendingAsyncCount(), 0u);
    EXPECT_FALSE(cache.isHoldingAsync());
    EXPECT_FALSE(cache.hasArchiveKey());
    EXPECT_EQ(Ref::liveCount(), before);
    frames(2);
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(Textures, KeepsTheArchiveKeyAsGiven) {
    EXPECT_FALSE(cache.hasArchiveKey());
    struct Case {
        std::uint32_t k[4];
    };
    const Case cases[] = {
        {{0, 0, 0, 0}},
        {{0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u}},
        {{0xffffffffu, 1u, 0xffffffffu, 2u}},
    };
    for (const Case& c : cases) {
        cache.setArchiveKey(c.k[0], c.k[1], c.k[2], c.k[3]);
        ASSERT_TRUE(cache.hasArchiveKey());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cache.getArchiveKey().parts[i], c.k[i]) << "part " << i;
    }
    // The build's key travels through unchanged, part by part in order.
    constexpr std::uint32_t expected[] = {NUVELTA_ARCHIVE_KEY};
    const ArchiveKey configured = ArchiveKey::configured();
    cache.setArchiveKey(configured);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cache.getArchiveKey().parts[i], expected[i]) << "part " << i;
    EXPECT_EQ(cache.getArchiveKey(), configured);
    // One changed part must make the keys unequal. The addition is unsigned, so it wraps at the
    // maximum and still gives a different value.
    EXPECT_NE(configured, (ArchiveKey{{expected[0] + 1, expected[1], expected[2], expected[3]}}));
}

}  // namespace
