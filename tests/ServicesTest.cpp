// The service registry: found by interface, replaced and removed only by its owner, scene
// services gone with their scene, and an absent service safe to call and reported once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace sv {
namespace {

// An interface that doubles as its own absent service: with nothing registered, Get still returns
// an object to call. That is why Greet has a body instead of being pure virtual.
class Greeter {
public:
    static constexpr std::string_view kServiceName = "greeter";
    virtual ~Greeter() = default;
    // Absent: nobody answers.
    virtual int Greet() { return 0; }
};

struct Loud : Greeter {
    explicit Loud(int v) : value(v) {}
    int Greet() override { return value; }
    int value;
};

// Same method as Greeter but a different default, so -1 or 0 tells which interface's absent
// service answered.
class Other {
public:
    static constexpr std::string_view kServiceName = "other";
    virtual ~Other() = default;
    virtual int Greet() { return -1; }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }
    int Reported(std::string_view what) const {
        int n = 0;
        // Adds 1 or 0 per line, so this counts lines, not occurrences: a line that contains `what`
        // twice still counts once.
        for (const std::string& l : lines) n += l.find(what) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

TEST_F(ServicesTest, AServiceIsFoundByItsInterfaceAndOnlyThere) {
    Services services;
    Loud one(1);
    services.Register<Greeter>(one);
    EXPECT_EQ(services.Find<Greeter>(), &one);
    EXPECT_EQ(services.Get<Greeter>().Greet(), 1);
    EXPECT_EQ(services.Find<Other>(), nullptr) << "another interface is another entry";
}

TEST_F(ServicesTest, ALaterRegistrationReplacesAndOnlyTheOwnerRemovesIt) {
    Services services;
    Loud first(1), second(2);
    services.Register<Greeter>(first);
    services.Register<Greeter>(second);
    EXPECT_EQ(services.Get<Greeter>().Greet(), 2);
    // Unregister is given the object as well as the interface. `first` no longer holds the entry,
    // so a replaced service that goes late cannot take its successor with it.
    services.Unregister<Greeter>(first);
    EXPECT_EQ(services.Find<Greeter>(), &second) << "the replaced one going leaves its successor";
    services.Unregister<Greeter>(second);
    EXPECT_EQ(services.Find<Greeter>(), nullptr);
}

TEST_F(ServicesTest, AnAbsentServiceDoesNothingAndIsReportedOncePerInterface) {
    Services services;
    // Three rounds ask for each interface three times, and the counts below must still be 1. Two
    // interfaces are used to show that reporting one does not silence the other.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(services.Get<Greeter>().Greet(), 0);
        EXPECT_EQ(services.Get<Other>().Greet(), -1);
    }
    EXPECT_EQ(Reported("no greeter"), 1);
    EXPECT_EQ(Reported("no other"), 1);
    Loud one(1);
    services.Register<Greeter>(one);
    services.Unregister<Greeter>(one);
    services.Get<Greeter>();
    EXPECT_EQ(Reported("no greeter"), 1) << "once for the program, not once per absence";
}

TEST_F(ServicesTest, SceneServicesGoWithTheirSceneAndProgramServicesStay) {
    Engine::Options options;
    Engine engine(options);
    Loud scene(1);
    Other program;
    // Without a lifetime argument the entry belongs to the scene. Whatever has to survive
    // ClearScene must say Program, as the next line does.
    engine.world().services().Register<Greeter>(scene);
    engine.world().services().Register<Other>(program, ServiceLifetime::Program);
    engine.ClearScene();
    EXPECT_EQ(engine.world().services().Find<Greeter>(), nullptr);
    EXPECT_EQ(engine.world().services().Find<Other>(), &program);
}

}  // namespace
}  // namespace sv
