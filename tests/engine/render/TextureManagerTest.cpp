// Sharing textures by file names, reference counts, the deferred surface drop
// and the memory figures of the texture manager, on the recorder.

#include <gtest/gtest.h>

#include "engine/render/TextureManager.h"
#include "tests/engine/render/TextureTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// Both names are lower-cased, and an empty opacity name leaves out the "_plus_opacity_" part, so
// the same colour file with and without an opacity file gives two different keys.
TEST(TextureManagerKeyTest, KeysAreLowerCasedAndAlwaysAskForMipMapping) {
    EXPECT_EQ(TextureManager::MakeKey("Wood.PNG", ""), "diffuse_wood.png_with_mip_mapping");
    EXPECT_EQ(TextureManager::MakeKey("Wood.PNG", "Wood_A.png"),
              "diffuse_wood.png_plus_opacity_wood_a.png_with_mip_mapping");
}

class TextureManagerTest : public TextureFixture {
protected:
    void SetUp() override {
        TextureFixture::SetUp();
        // Turned on before any texture is made, so every texture of the manager carries a mip
        // chain, which the byte figures below count.
        Settings().r_use_mip_mapping = true;
        Start();
        manager = std::make_unique<TextureManager>();
    }
    // The manager goes first, so the textures it holds are released while the render system they
    // are registered with still exists.
    void DestroyServices() override {
        manager.reset();
        TextureFixture::DestroyServices();
    }

    std::unique_ptr<TextureManager> manager;
};

TEST_F(TextureManagerTest, RequestsForTheSameFilesShareOneTexture) {
    WriteTga("a.png", Solid(2, 2, {1, 2, 3}));
    Texture2D* first = manager->GetTexture(true, "data\\a.png", "", false);
    // This request differs in case and in the first flag, yet its lower-cased key matches, so the
    // existing texture comes back with its count raised to 2 and no second texture is registered
    // with the render system.
    Texture2D* second = manager->GetTexture(false, "DATA\\A.PNG", "", false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(first->GetKey(), "diffuse_data\\a.png_with_mip_mapping");
    EXPECT_EQ(manager->GetTextureCount(), 1u);
    EXPECT_EQ(renderSystem->GetTextures().size(), 1u);

    // Each release lowers the count by one; the texture is deleted and unregistered only when the
    // count reaches zero.
    manager->ReleaseTexture(first);
    EXPECT_EQ(manager->GetTextureCount(), 1u);
    manager->ReleaseTexture(second);
    EXPECT_EQ(manager->GetTextureCount(), 0u);
    EXPECT_TRUE(renderSystem->GetTextures().empty());
    manager->ReleaseTexture(second);  // already deleted: nothing happens
    manager->ReleaseTexture(nullptr);
    EXPECT_EQ(manager->GetTextureCount(), 0u);
}

TEST_F(TextureManagerTest, ReleasingATextureTheManagerDoesNotHoldChangesNothing) {
    Texture2D* held = manager->GetTexture(true, "data\\a.tga", "", true);
    std::unique_ptr<Texture2D> foreign =
        renderSystem->CreateTexture("other", "data\\a.tga", "", 1, true);
    std::unique_ptr<Texture2D> sameKey =
        renderSystem->CreateTexture(held->GetKey(), "data\\a.tga", "", 1, true);
    // Neither pointer is the one the manager holds; even the one sharing its key leaves the held
    // count at 1, so a release must match the held texture object, not just its key.
    manager->ReleaseTexture(foreign.get());
    manager->ReleaseTexture(sameKey.get());
    EXPECT_EQ(held->GetReferenceCount(), 1);
    EXPECT_EQ(manager->GetTextureCount(), 1u);
}

TEST_F(TextureManagerTest, UnboundDeferredSurfaceIsDroppedAtTheFourthUpdate) {
    WriteTga("lazy.tga", Solid(4, 4, {1, 2, 3}));
    WriteTga("kept.tga", Solid(2, 2, {1, 2, 3}));
    auto* lazy =
        static_cast<Texture2D_D3D7*>(manager->GetTexture(true, "data\\lazy.tga", "", true));
    Texture2D* kept = manager->GetTexture(true, "data\\kept.tga", "", false);
    // Textures of the manager always have mip levels (r_use_mip_mapping is on).
    const std::uint32_t keptBytes = (4u + 1u) * 4u;
    // A 4 x 4 texture has levels of 16, 4 and 1 pixels at 4 bytes each, 84 bytes; the 2 x 2 one
    // above gives (4 + 1) x 4 = 20.
    const std::uint32_t lazyBytes = (16u + 4u + 1u) * 4u;
    // The deferred texture has no surface yet, so only the other one counts towards the manager's
    // memory.
    EXPECT_EQ(manager->GetTextureMemory(), keptBytes);

    // Bound once, as the shaders do.
    renderSystem->SetTexture(0, lazy);
    // Binding makes the deferred surface and MarkUsed restarts its unused count; the three updates
    // below keep the surface, and the fourth drops it.
    lazy->MarkUsed();
    EXPECT_EQ(manager->GetTextureMemory(), keptBytes + lazyBytes);
    for (int update = 1; update <= 3; ++update) {
        manager->Update();
        EXPECT_EQ(lazy->GetSurfaceBytes(), lazyBytes) << update;
    }
    manager->Update();
    EXPECT_EQ(lazy->GetSurfaceBytes(), 0u);
    EXPECT_EQ(manager->GetTextureMemory(), keptBytes);
    // The texture that is not deferred is never counted as unused and keeps its surface through
    // the same updates.
    EXPECT_EQ(kept->GetUnusedFrames(), 0u);
    EXPECT_EQ(kept->GetSurfaceBytes(), keptBytes);

    // The next binding makes the surface again.
    renderSystem->SetTexture(0, nullptr);
    renderSystem->SetTexture(0, lazy);
    lazy->MarkUsed();
    EXPECT_EQ(lazy->GetSurfaceBytes(), lazyBytes);
    // One update after MarkUsed is far from the fourth, so the surface stays.
    manager->Update();
    EXPECT_EQ(lazy->GetSurfaceBytes(), lazyBytes);
    renderSystem->SetTexture(0, nullptr);
}

TEST_F(TextureManagerTest, GetTexturesReplacesTheVectorInKeyOrder) {
    Texture2D* b = manager->GetTexture(true, "b.tga", "", true);
    Texture2D* a = manager->GetTexture(true, "a.tga", "", true);
    std::unique_ptr<Texture2D> stray = renderSystem->CreateTexture("stray", "c.tga", "", 1, true);
    // The two stale entries show that the vector is replaced, not appended to; a comes before b by
    // key although b was requested first, and the stray texture made outside the manager is left
    // out.
    std::vector<Texture2D*> list{stray.get(), stray.get()};
    manager->GetTextures(list);
    EXPECT_EQ(list, (std::vector<Texture2D*>{a, b}));
}

}  // namespace
}  // namespace QuenzaEngine
