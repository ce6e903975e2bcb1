#pragma once
// The only channel between the game and the host application. Outward: short JSON
// commands through the host's static cppCallJava, and pages opened by number through
// its static openUrl. Inward: the host's JSON messages, dispatched by javaCallCpp.
// Stateless; lives from its first use for the rest of the process.
#include <string>
#include <string_view>

// Page numbers the host maps to its own addresses.
enum HOST_PAGE {
    PAGE_RATING = 0,
    PAGE_PROMOTED_GAME = 4,
    PAGE_MORE_GAMES = 10000,
};

class AdHelper {
public:
    // The host activity class; the exported native method's symbol follows from it.
    static constexpr const char* kHostClass = "com/nuvelta/game/AppActivity";
    static constexpr const char* kCommandMethod = "cppCallJava";
    static constexpr const char* kCommandSignature = "(Ljava/lang/String;)V";
    static constexpr const char* kPageMethod = "openUrl";
    static constexpr const char* kPageSignature = "(I)V";

    // Creates the bridge on first use and starts listening to the host.
    static AdHelper* getInstance();
    // Whether the bridge has been used yet; host messages before that are dropped.
    static bool exists() { return instance != nullptr; }

    // Sends {"cmd":"<name>"}.
    void callJavaForStr(std::string name);
    void showBannerAd(bool show);
    void showChaping();
    void showViedo();
    void openUrl(int id);
    void cppCallJava(const char* json);
    // One host message; anything but a JSON object with a known string "cmd" is ignored,
    // and so is a text above HostMessage::kMaxBytes (bridge/HostMessage.h).
    void javaCallCpp(const char* json);
    // The same for a text of known length, which may hold NULs (then it is ignored).
    void javaCallCpp(std::string_view json);

    // Kept for the host's interface; they do nothing.
    void shareToWeixin(int);
    void shareToFacebook();
    void chackAd();
    void chackCompareVersion();

    // Where host messages enter: dropped while the bridge does not exist.
    static void hostMessage(std::string_view json);
    // Registers hostMessage with the engine's host inbox.
    static void listenToHost();

    // Forgets the bridge, as a fresh process would not have one yet (tests).
    static void resetForTests();

private:
    AdHelper() = default;
    void showFreeReward(int rewardKind);

    static AdHelper* instance;
};
