#pragma once
// Bullet's memory (shapes, bodies, broadphase nodes, contact arrays) comes
// from size-class free lists that keep every block Bullet gives back. A
// running world churns small blocks all the time: objects join and leave as
// pools recycle them, broadphase nodes move between Bullet's resting and
// moving trees, the list of predicted contacts is freed and regrown every
// step. With the free lists that churn reuses memory instead of asking the
// heap. Single-threaded, like the rest of the engine; memory is never handed
// back to the heap (it is bounded by the largest world the game builds). A
// megabyte is taken when the pool is installed, so the first busy moment of a
// run (more bodies and contacts at once than ever before) finds it ready.

namespace gr {

// Routes Bullet's allocator hooks to the pool. Must run before Bullet's first
// allocation; the physics code calls it before it makes any Bullet object.
void useBulletMemoryPool();

}  // namespace gr
