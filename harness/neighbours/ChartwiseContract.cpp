// The operations of the map data's contract (contracts/Chartwise.h) for
// host.call("Chartwise.MapData", op, ...): map points come back as their
// 292 bytes, and are given so.
#include "contracts/Chartwise.h"
#include "harness/core/Registry.h"
#include "harness/neighbours/Contracts.h"
#include "host/ui/Icons.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

using I = IMapData;
const stOpRow kRows[] = {
    MV_OP(I, GetPointCount, ""),
    MV_OP(I, GetPoint, "i"),
    MV_OP(I, RebuildPoints, ""),
    MV_OP(I, DrawPoint, "point, x, y, variant"),
    MV_OP(I, GetMapName, "map"),
    MV_OP(I, GetNpcRecord, "npc"),
    MV_OP(I, ClearPointMarks, "map"),
    MV_OP(I, GetExitCount, "map"),
    MV_OP(I, GetExit, "map, i"),
    MV_OP(I, GetNpcCount, "map, filter"),
    MV_OP(I, FindNpcPoint, "map, key"),
    MV_OP(I, GetNpc, "map, i, filter"),
    MV_OP(I, GetServiceCount, "map"),
    MV_OP(I, GetService, "map, i"),
    MV_OP(I, GetIcon, "icon"),
    MV_OP(I, DrawDirectionIcon, "dir, x, y, scale, icon"),
    MV_OP(I, SortByName, "map, ch"),
    MV_OP(I, UpdatePatrolNpc, "npc, clear"),
};

}  // namespace

const stContractTable kMapDataContract = MakeContractTable<IMapData>("IMapData", kRows);

void RegisterChartwiseContract(CRegistry& registry) { registry.AddContract(keys::kMapData, &kMapDataContract); }

}  // namespace harness
