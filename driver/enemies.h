#pragma once
// The driver values of the enemies and the shots: EnemyCount, EnemyStates, EnemyPositions,
// BulletCount and EnemyBulletCount.
void RegisterEnemyDriverValues();
void UnregisterEnemyDriverValues();
