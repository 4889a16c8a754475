// The data keeper's tables and resource lists: look-ups with their defaults,
// duplicates, unnamed objects, counters, folders, loops, the language filter,
// the entries' attributes and lists that cannot be read.

#include "gametools/DataKeeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataKeeperTestSupport.h"
#include "engine/core/Error.h"

namespace GameTools {
namespace {

using namespace TestSupport;
using QuenzaEngine::FatalError;
using QuenzaEngine::Model;
using QuenzaEngine::ShaderDescriptor;
using QuenzaEngine::ShaderStage;
using QuenzaEngine::ShaderUser;
using Strings = std::vector<std::string>;

class DataKeeperTest : public KeeperFixture {};

// The log's record of an error with the text.
std::string Logged(const std::string& text) {
    // Each logged error is wrapped in a leading newline, "Error: ", a closing "!" and two
    // newlines, so expected log records built here must match that whole shape.
    return "\nError: " + text + "!\n\n";
}

// One row of the counter-expansion table: names and values are parallel lists, outermost counter
// first, and expanded is the text the row should produce.
struct CounterCase {
    const char* text;
    Strings names;
    std::vector<int> values;
    const char* expanded;
};

// Worked rows: "%index2%" with index 1 pads to two digits, giving "01". "%i3%" with 1234 keeps all
// four digits, so a width pads but never cuts.
TEST(DataKeeperCountersTest, ExpandTable) {
    const CounterCase cases[] = {
        {"digit_%index2%", {"index"}, {1}, "digit_01"},
        {"%i%_%i%", {"i"}, {3}, "3_3"},
        {"a%i3%b", {"i"}, {1234}, "a1234b"},
        // Only the form found first is replaced; the other stays as written.
        {"%i%_%i2%", {"i"}, {4}, "4_%i2%"},
        {"%i2%_%i%", {"i"}, {4}, "04_%i%"},
        // Outer counters first: a reused name takes the outer value.
        {"%i%", {"i", "i"}, {1, 2}, "1"},
        {"%x%_%y3%", {"x", "y"}, {2, 7}, "2_007"},
        // Text that is not a number between the name and the '%' pads nothing.
        {"%iz%", {"i"}, {5}, "5"},
        {"%i", {"i"}, {5}, "%i"},
        {"plain", {"i"}, {5}, "plain"},
        {"%i%", {}, {}, "%i%"},
    };
    // The template text goes into the failure message, so a failing row names itself.
    for (const CounterCase& c : cases) {
        EXPECT_EQ(DataKeeper::ExpandCounters(c.text, c.names, c.values), c.expanded) << c.text;
    }
}

// The keeper comes from MakeKeeper, so the fixture deletes it before the managers are reset.
TEST_F(DataKeeperTest, MissingNamesGiveTheDefaultsAndLogEachTime) {
    ProbeKeeper& keeper = MakeKeeper();
    Model* box = keeper.GetModel("nothing");
    // A second look-up of the same missing name gives back the same default object, yet it logs
    // again; the log below holds two GetModel records.
    EXPECT_EQ(keeper.GetModel("nothing"), box);
    // The default model is expected to have 12 primitives and a lower local corner of -1 on every
    // axis.
    EXPECT_EQ(box->GetPrimitiveCount(), 12u);
    EXPECT_EQ(box->GetBoundingVolume().localMinimum, QuenzaEngine::Vector3(-1, -1, -1));
    // The log quotes the name exactly as asked, capital letter included.
    EXPECT_EQ(keeper.GetShaderUser("Nothing")->GetStageCount(), 0u);
    EXPECT_FALSE(keeper.GetParticleSystem("nothing")->IsVisible());
    // HasModel answers without logging: the log holds only the four look-up records.
    EXPECT_FALSE(keeper.HasModel("nothing"));
    EXPECT_EQ(LogLines(),
              (Strings{Logged("(DataKeeper::GetModel): There is no \"nothing\" resource"),
                       Logged("(DataKeeper::GetModel): There is no \"nothing\" resource"),
                       Logged("(DataKeeper::GetShaderUser): There is no \"Nothing\" resource"),
                       Logged("(DataKeeper::GetParticleSystem): There is no \"nothing\" "
                              "resource")}));
    // None of the defaults is registered under a name.
    EXPECT_EQ(keeper.ModelCount() + keeper.ShaderUserCount() + keeper.ParticleSystemCount(), 0u);
}

TEST_F(DataKeeperTest, DuplicateNamesKeepTheFirstAndDestroyTheRefused) {
    ProbeKeeper& keeper = MakeKeeper();
    Model* first = models->MakeBox(QuenzaEngine::Vector3(-1.0f), QuenzaEngine::Vector3(1.0f),
                                   nullptr, nullptr, 0);
    // The first object offered under "Chair" is registered.
    keeper.AddModel("Chair", first);
    // A different object under a taken name is refused and logged as a duplicate; the test name
    // says the refused object is destroyed.
    keeper.AddModel("Chair", models->MakeBox(QuenzaEngine::Vector3(-2.0f),
                                             QuenzaEngine::Vector3(2.0f), nullptr, nullptr, 0));
    // The same object offered again under its own name stays registered.
    keeper.AddModel("Chair", first);
    // A null object under "chair" logs nothing and registers nothing. Names are case-sensitive, so
    // "chair" stays absent while "Chair" is present.
    keeper.AddModel("chair", nullptr);
    EXPECT_EQ(keeper.GetModel("Chair"), first);
    EXPECT_TRUE(keeper.HasModel("Chair"));
    EXPECT_FALSE(keeper.HasModel("chair"));

    const int users = shaders->GetShaderUserCount();
    ShaderUser* user = shaders->GetShaderUser(ShaderDescriptor(), false);
    keeper.AddShaderUser("s", user);
    keeper.AddShaderUser("s", shaders->GetShaderUser(ShaderDescriptor(), false));
    // Two users were made but the manager's count grew by one, so the refused user did not survive
    // the second AddShaderUser.
    EXPECT_EQ(shaders->GetShaderUserCount(), users + 1);
    EXPECT_EQ(keeper.GetShaderUser("s"), user);

    keeper.AddParticleSystem("p", particles->MakeParticleSystem(nullptr));
    keeper.AddParticleSystem("p", particles->MakeParticleSystem(nullptr));
    // The second particle system under "p" is refused, and only one entry remains.
    EXPECT_EQ(keeper.ParticleSystemCount(), 1u);

    EXPECT_EQ(LogLines(),
              (Strings{Logged("(DataKeeper::AddModel): Model \"Chair\" is duplicated"),
                       Logged("(DataKeeper::AddModel): Model \"Chair\" is duplicated"),
                       Logged("(DataKeeper::AddShaderUser): Shader User \"s\" is duplicated"),
                       Logged("(DataKeeper::AddParticleSystem): Particle System \"p\" is "
                              "duplicated")}));
}

TEST_F(DataKeeperTest, KeptAndRegisteredObjectsGoWithTheKeeper) {
    // The baseline is taken before the keeper exists. The keeper is then made on the stack, not
    // through MakeKeeper, so that it is destroyed at the block's end.
    const int users = shaders->GetShaderUserCount();
    {
        ProbeKeeper keeper;
        // A second baseline, taken after construction, so that users the constructor might make
        // are not counted below.
        const int withKeeper = shaders->GetShaderUserCount();
        keeper.KeepShaderUser(shaders->GetShaderUser(ShaderDescriptor(), false));
        // A null kept object adds nothing; both unnamed counts stay at one.
        keeper.KeepShaderUser(nullptr);
        keeper.KeepModel(models->MakeBox(QuenzaEngine::Vector3(-1.0f), QuenzaEngine::Vector3(1.0f),
                                         nullptr, nullptr, 0));
        keeper.KeepModel(nullptr);
        // The fourth argument decides between making the user now (true, "named") and only queuing
        // a record (false, "queued"), as the count below shows.
        keeper.AddShaderUserResource("named", ShaderDescriptor(), false, true, false);
        keeper.AddShaderUserResource("queued", ShaderDescriptor(), false, false, false);
        EXPECT_EQ(keeper.UnnamedShaderUserCount(), 1u);
        EXPECT_EQ(keeper.UnnamedModelCount(), 1u);
        // The kept user, the named one and the kept box's; the queued one is not made yet.
        EXPECT_EQ(shaders->GetShaderUserCount() - withKeeper, 3);
        keeper.KeepParticleSystem(particles->MakeParticleSystem(nullptr));
    }
    // Once the keeper is gone, every user made inside the block is gone with it.
    EXPECT_EQ(shaders->GetShaderUserCount(), users);
}

struct ListCase {
    const char* body;  // inside <resources>
    Strings queue;     // "name=file" per queued record
    // The keeper's language. Entries whose language attribute differs from it are skipped.
    const char* language = "en";
};

// Loops: start='1' count='3' gives indices 1 and 2, so count is the end bound, not the number of
// passes. A loop with start at or past count, or with no count, gives nothing. Nested loops
// default to counter "i"; the outer value wins, giving m0, m0, m1, m1. Other elements prefix names
// with their tag path. Language attributes on non-resource elements are ignored. Only an exact
// language match, or no attribute, passes. A missing file_name becomes "unknown_file_name". "..\\"
// climbs out of the list's folder.
TEST_F(DataKeeperTest, ListTable) {
    const ListCase cases[] = {
        {"<menu><sub/></menu><loop count='2'><empty/></loop>", {}},
        {"<loop counter='index' count='3'>"
         "<model name='digit_%index2%' file_name='d%index%.mdl'/></loop>",
         {"digit_00=ui\\d0.mdl", "digit_01=ui\\d1.mdl", "digit_02=ui\\d2.mdl"}},
        {"<loop counter='index' start='1' count='3'><model name='digit_%index2%'/></loop>",
         {"digit_01=ui\\unknown_file_name", "digit_02=ui\\unknown_file_name"}},
        {"<loop start='2' count='2'><model name='a'/></loop><loop><model name='b'/></loop>", {}},
        {"<loop count='2'><loop count='2'><model name='m%i%' file_name='%i%.mdl'/></loop></loop>",
         {"m0=ui\\0.mdl", "m0=ui\\0.mdl", "m1=ui\\1.mdl", "m1=ui\\1.mdl"}},
        {"<menu name=''><model name='button' file_name='b.mdl'/></menu>"
         "<a><b><particles name='x'/></b></a>",
         {"menu/button=ui\\b.mdl", "a/b/x=ui\\unknown_file_name"}},
        {"<menu language='ru'><loop language='ru' count='1'><model name='m'/></loop></menu>",
         {"menu/m=ui\\unknown_file_name"}},
        {"<loop name='skip' count='1'><resources><model name='m'/></resources></loop>",
         {"m=ui\\unknown_file_name"}},
        {"<model name='a' language='en'/><model name='b' language='ru'/>"
         "<model name='c' language=''/><model name='d' language='EN'/><model name='e'/>",
         {"a=ui\\unknown_file_name", "e=ui\\unknown_file_name"}},
        {"<model name='a' language='en'/><model name='c' language=''/>",
         {"c=ui\\unknown_file_name"},
         ""},
        {"<sound name='s'/><model name='m'><model name='inner'/></model><shader name='sh'/>",
         {"m=ui\\unknown_file_name", "sh"}},
        {"<model name='up' file_name='..\\props\\chair.mdl'/>"
         "<particles name='p' file_name='fx\\smoke.psf'/>",
         {"up=props\\chair.mdl", "p=ui\\fx\\smoke.psf"}},
    };
    for (const ListCase& c : cases) {
        // Every row rewrites the same list file, and each keeper reads it afresh.
        InstallList("ui\\list.xml", std::string("<resources>") + c.body + "</resources>");
        // The log is cleared per row, so the empty-log check covers only this row.
        FreshLog();
        ProbeKeeper keeper(c.language);
        // False queues records instead of creating objects, which is why every table below stays
        // empty. Queued file names drop the "data\\" part and are relative to the list's folder
        // "ui".
        keeper.LoadResources("data\\ui\\list.xml", false);
        EXPECT_EQ(keeper.Queue(), c.queue) << c.body;
        EXPECT_EQ(keeper.ModelCount() + keeper.ShaderUserCount() + keeper.ParticleSystemCount(), 0u)
            << c.body;
        EXPECT_EQ(LogText(), "") << c.body;
    }
}

// When the root element is not <resources>, its tag becomes the first part of every name. Files
// resolve against the list's own folder, "levels\\day1".
TEST_F(DataKeeperTest, TopLevelElementOtherThanResourcesPrefixesTheNames) {
    InstallList("levels\\day1\\res.xml", "<day><model name='m' file_name='m.mdl'/></day>");
    ProbeKeeper& keeper = MakeKeeper();
    keeper.LoadResources("data\\levels\\day1\\res.xml", false);
    EXPECT_EQ(keeper.Queue(), Strings{"day/m=levels\\day1\\m.mdl"});
}

TEST_F(DataKeeperTest, ShaderEntriesBuildOneStageDescriptors) {
    InstallList("ui\\list.xml",
                "<resources>"
                "<shader name='plain' diffuse_file_name='Pics\\Back.bmp'/>"
                "<loop count='1'><shader name='wrap%i%' diffuse_file_name='a%i%.bmp' "
                "opacity_file_name='..\\o%i%.bmp' clamp='0'/></loop>"
                "<shader name='own' diffuse_file_name='b.bmp' opacity_file_name='32bit'/>"
                "<shader name='net' diffuse_file_name='n.bmp' animation_type='net' "
                "net_size='4 2' frame_count='8' animation_speed='12.5' temporary_textures='1'/>"
                "<shader name='odd' animation_type='spin' net_size='3' frame_count='5'/>"
                "</resources>");
    ProbeKeeper& keeper = MakeKeeper();
    keeper.LoadResources("data\\ui\\list.xml", false);
    // Shader records carry no file name, so Queue shows only their names.
    ASSERT_EQ(keeper.Queue(), (Strings{"plain", "wrap0", "own", "net", "odd"}));
    std::vector<const ShaderDescriptor*> d;
    for (const PendingResource* record : keeper.Pending()) {
        EXPECT_EQ(record->kind, PendingShaderUser);
        EXPECT_FALSE(record->unnamed);
        ASSERT_NE(record->descriptor, nullptr);
        ASSERT_EQ(record->descriptor->GetStageCount(), 1u);
        // Each entry makes one stage whose only stage flag is mip-mapping.
        EXPECT_EQ(record->descriptor->GetStage(0).stageFlags, QuenzaEngine::StageMipMapping);
        d.push_back(record->descriptor.get());
    }
    const ShaderStage& plain = d[0]->GetStage(0);
    // The diffuse path is lower-cased and placed under the list's folder: "Pics\\Back.bmp" becomes
    // "ui\\pics\\back.bmp".
    EXPECT_EQ(plain.diffuseName, "ui\\pics\\back.bmp");
    EXPECT_EQ(plain.alphaName, "");
    // Without clamp='0' the addressing is clamp. Clamp='0' switches both U and V to wrap.
    EXPECT_EQ(plain.addressU, QuenzaEngine::TextureAddressClamp);
    EXPECT_EQ(plain.animationKind, QuenzaEngine::ShaderAnimationStatic);
    EXPECT_EQ(d[0]->GetFlags(), 0);

    const ShaderStage& wrap = d[1]->GetStage(0);
    EXPECT_EQ(wrap.diffuseName, "ui\\a0.bmp");
    // "..\\o%i%.bmp" expands to "..\\o0.bmp" and then climbs out of "ui", leaving "o0.bmp".
    EXPECT_EQ(wrap.alphaName, "o0.bmp");
    EXPECT_EQ(wrap.addressU, QuenzaEngine::TextureAddressWrap);
    EXPECT_EQ(wrap.addressV, QuenzaEngine::TextureAddressWrap);
    EXPECT_EQ(d[1]->GetFlags(), QuenzaEngine::ShaderAlphaBlending);

    // Opacity '32bit' stores no alpha file name but still turns on alpha blending.
    EXPECT_EQ(d[2]->GetStage(0).alphaName, "");
    EXPECT_EQ(d[2]->GetFlags(), QuenzaEngine::ShaderAlphaBlending);

    const ShaderStage& net = d[3]->GetStage(0);
    EXPECT_EQ(net.animationKind, QuenzaEngine::ShaderAnimationAtlas);
    // net_size '4 2' splits into 4 columns and 2 rows.
    EXPECT_EQ(net.columns, 4u);
    EXPECT_EQ(net.rows, 2u);
    EXPECT_EQ(net.frameCount, 8u);
    EXPECT_EQ(net.speed, 12.5f);
    EXPECT_TRUE(keeper.Pending()[3]->temporaryTextures);
    EXPECT_FALSE(keeper.Pending()[0]->temporaryTextures);

    const ShaderStage& odd = d[4]->GetStage(0);
    // An unknown animation_type stays static, yet net_size '3' still sets the columns.
    EXPECT_EQ(odd.animationKind, QuenzaEngine::ShaderAnimationStatic);
    EXPECT_EQ(odd.diffuseName, "");
    EXPECT_EQ(odd.columns, 3u);
}

TEST_F(DataKeeperTest, ModelAndParticleEntriesCreatedAtOnce) {
    InstallModel("props\\chair.mdl", 3.0f);
    InstallData("fx\\smoke.psf", Tools::EncodeParticleFile(Tools::ParticleFile{}));
    InstallList("props\\list.xml",
                "<resources>"
                "<model name='plain' file_name='chair.mdl'/>"
                "<model name='tinted' file_name='chair.mdl' color_verticies='1' "
                "animation_speed='0' temporary_textures='1'/>"
                "<particles name='smoke' file_name='..\\fx\\smoke.psf'/>"
                "<particles name='lost' file_name='lost.psf'/>"
                "</resources>");
    ProbeKeeper& keeper = MakeKeeper();
    // True creates everything during the load, so nothing is left queued.
    keeper.LoadResources("data\\props\\list.xml", true);
    EXPECT_TRUE(keeper.Pending().empty());
    ASSERT_EQ(keeper.ModelNames(), (Strings{"plain", "tinted"}));

    Model* plain = keeper.GetModel("plain");
    EXPECT_EQ(plain->GetName(), "props\\chair.mdl");
    EXPECT_EQ(plain->GetFlags() & QuenzaEngine::ModelVertexColors, 0u);
    // Without animation_speed, the model keeps the speed stored in its file (3). The 'tinted'
    // entry's explicit '0' overrides it.
    EXPECT_EQ(plain->GetAnimationControl().speed, 3.0f);
    EXPECT_FALSE(plain->HasDeferredTextures());

    Model* tinted = keeper.GetModel("tinted");
    EXPECT_NE(tinted->GetFlags() & QuenzaEngine::ModelVertexColors, 0u);
    EXPECT_EQ(tinted->GetAnimationControl().speed, 0.0f);
    // temporary_textures='1' leaves the model's textures deferred.
    EXPECT_TRUE(tinted->HasDeferredTextures());

    // "..\\fx\\smoke.psf" read from the props folder resolves to "fx\\smoke.psf".
    EXPECT_EQ(keeper.GetParticleSystem("smoke")->GetName(), "fx\\smoke.psf");
    // An unreadable file gives the manager's default system, registered all the same.
    EXPECT_EQ(keeper.GetParticleSystem("lost")->GetName(), "self_made");
    EXPECT_EQ(keeper.ParticleSystemCount(), 2u);
}

TEST_F(DataKeeperTest, ModelRecordsHoldEveryArgument) {
    InstallList("ui\\list.xml",
                "<resources><model name='m' file_name='m.mdl' color_verticies='2' "
                "animation_speed='1.5' temporary_textures='1'/><model name='n'/></resources>");
    ProbeKeeper& keeper = MakeKeeper();
    keeper.LoadResources("data\\ui\\list.xml", false);
    ASSERT_EQ(keeper.Pending().size(), 2u);
    const PendingResource& m = *keeper.Pending()[0];
    EXPECT_EQ(m.kind, PendingModel);
    // color_verticies='2' counts as set, so any value other than the ones tested false is not
    // assumed here.
    EXPECT_TRUE(m.colorVertices);
    // hasAnimationSpeed separates an attribute that is absent from one given as 0.
    EXPECT_TRUE(m.hasAnimationSpeed);
    EXPECT_EQ(m.animationSpeed, 1.5f);
    EXPECT_TRUE(m.temporaryTextures);
    const PendingResource& n = *keeper.Pending()[1];
    // An entry with only a name sets none of the flags and is not unnamed.
    EXPECT_FALSE(n.colorVertices || n.hasAnimationSpeed || n.temporaryTextures || n.unnamed);
}

TEST_F(DataKeeperTest, ListsNamingAResourceTwiceKeepTheFirst) {
    InstallModel("ui\\a.mdl");
    InstallModel("ui\\b.mdl");
    InstallList("ui\\list.xml",
                "<resources><model name='m' file_name='a.mdl'/>"
                "<model name='m' file_name='b.mdl'/></resources>");
    ProbeKeeper& keeper = MakeKeeper();
    keeper.LoadResources("data\\ui\\list.xml", true);
    // The second "m" in the list goes through AddModel, is refused, and the model from a.mdl
    // stays.
    EXPECT_EQ(keeper.GetModel("m")->GetName(), "ui\\a.mdl");
    EXPECT_NE(LogText().find("(DataKeeper::AddModel): Model \"m\" is duplicated"),
              std::string::npos);
}

TEST_F(DataKeeperTest, UnreadableOrMalformedListEndsTheRun) {
    InstallList("ui\\broken.xml", "<resources>\n<model name='m'></shader>\n</resources>");
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"data\\ui\\missing.xml", "missing.xml"},
        {"data\\ui\\broken.xml", "XML format error at line 2: code 2"},
    };
    for (const auto& c : cases) {
        FreshLog();
        ProbeKeeper keeper;
        // Both a missing file and a parse error must throw FatalError.
        try {
            keeper.LoadResources(c.path, false);
            // Reaching this line means no exception was thrown.
            ADD_FAILURE() << c.path << " was read";
        } catch (const FatalError& error) {
            EXPECT_NE(error.GetText().find(c.text), std::string::npos) << error.GetText();
        }
        // Failing to read the list also writes an aborting record to the log.
        EXPECT_NE(LogText().find(std::string("PROGRAM ABORTING: ")), std::string::npos) << c.path;
        // A failed read leaves no records queued.
        EXPECT_TRUE(keeper.Pending().empty());
    }
}

}  // namespace
}  // namespace GameTools
