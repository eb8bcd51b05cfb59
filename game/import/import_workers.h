// Plugs the world data import's workers into the game driver.
#pragma once

// Sets the driver's database initialisation factory to DBInitThread; the
// other factories are kept. Called once by the plug-in start.
void InstallImportWorkers();
