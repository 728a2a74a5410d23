// The product declares the records the core passes it by address on its own: they must lie as the
// core's do, field for field.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "HalvardRecords.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/String.h"

// The records are passed by address, so a shifted field would be read from the wrong place without
// any error.
TEST(HalvardRecords, TheProductsCheckpointLiesAsTheCoresDoes)
{
    using Core = Tessaly::ShotTrackingCheckpoint;
    using Product = Halvard::ShotTrackingCheckpoint;
    EXPECT_EQ(sizeof(Product), sizeof(Core));
    // The fixed size also catches a change made to both records alike, which comparing them with
    // each other would miss.
    EXPECT_EQ(sizeof(Product), 520u);
    EXPECT_EQ(offsetof(Product, SnapshotName), offsetof(Core, SnapshotName));
    EXPECT_EQ(offsetof(Product, SnapshotLevel), offsetof(Core, SnapshotLevel));
    EXPECT_EQ(offsetof(Product, NumAssetChanges), offsetof(Core, NumAssetChanges));
    EXPECT_EQ(offsetof(Product, CheckpointIdentifier), offsetof(Core, CheckpointIdentifier));
    EXPECT_EQ(sizeof(Product::NumAssetChanges), sizeof(Core::NumAssetChanges));
    EXPECT_EQ(sizeof(Product::CheckpointIdentifier), sizeof(Core::CheckpointIdentifier));
}

TEST(HalvardRecords, TheProductReadsACoreStringsCharactersAndLength)
{
    EXPECT_EQ(sizeof(Halvard::String), sizeof(String));
    EXPECT_EQ(alignof(Halvard::String), alignof(String));
    const String core("Take_0042");
    Halvard::String product;
    // Only the bytes are copied, so both strings point at the same characters; the next check
    // compares addresses, not text, and the core string has to outlive this use.
    std::memcpy(&product, &core, sizeof(product));
    EXPECT_EQ(product.Characters, core.c_str());
    EXPECT_EQ(product.Length, core.len());
}
