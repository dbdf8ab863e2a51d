// The Bullet part of deps_smoke.c (Bullet is C++): a ball dropped on a plane
// in a real dynamics world.
#include <btBulletDynamicsCommon.h>

// Builds a fresh world on the stack for each call. The world keeps pointers to the objects
// declared before it, so they must outlive it, which the declaration order ensures.
extern "C" double smoke_bullet_drop(int steps) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    btStaticPlaneShape groundShape(btVector3(0, 1, 0), 0);
    // A mass of 0 makes the body static in Bullet.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    world.addRigidBody(&ground);

    btSphereShape ballShape(0.5f);
    btVector3 inertia(0, 0, 0);
    ballShape.calculateLocalInertia(1, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &ballShape, inertia));
    world.addRigidBody(&ball);

    // Each call advances exactly one fixed step of 1/60 s, so the result depends on the step count
    // and not on real time.
    for (int i = 0; i < steps; ++i) world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    double y = ball.getCenterOfMassPosition().y();

    // The bodies are destroyed before the world, being declared later, so they are taken out
    // first.
    world.removeRigidBody(&ball);
    world.removeRigidBody(&ground);
    return y;
}
