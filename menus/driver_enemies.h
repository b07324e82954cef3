#pragma once
// The driver values of the enemies: EnemyCount, EnemyStates and EnemyPositions.
void RegisterEnemyDriverValues();
void UnregisterEnemyDriverValues();
